#include "markup/cssfilters.h"

#include <array>

namespace markup {

namespace {

struct Filter {
    const char16_t *name;
    const char16_t *text;
};

// The last item is captioned "revealTrans" but puts in blendTrans.
constexpr std::array<Filter, 15> kFilters{{
    {u"fliph", u"filter: fliph"},
    {u"flipv", u"filter: flipv"},
    {u"chroma", u"filter: chroma"},
    {u"mask", u"filter: mask(color = #00FFFF)"},
    {u"invert", u"filter: invert"},
    {u"gray", u"filter: gray"},
    {u"xray", u"filter: xray"},
    {u"shadow", u"filter: shadow(direction = 0, color = #FF0000)"},
    {u"alpha", u"filter: alpha(style = 2, opacity = 100, finishopacity = 0)"},
    {u"glow", u"filter: glow(color = #FF0000, strength = 5)"},
    {u"blur", u"filter: blur(add = 0, direction = 0, strength = 0)"},
    {u"wave", u"filter: wave(add = 0, freq = 1, phase = 0, strength = 10)"},
    {u"dropShadow", u"filter: dropShadow(offx = 0, offy = 0, color = #000000)"},
    {u"light", u"filter: light"},
    {u"revealTrans", u"filter: blendTrans(duration = 3)"},
}};

} // namespace

QStringList filterNames()
{
    QStringList names;
    names.reserve(int(kFilters.size()));
    for (const Filter &filter : kFilters)
        names.append(QString::fromUtf16(filter.name));
    return names;
}

std::optional<QString> filterText(int index)
{
    if (index < 0 || index >= int(kFilters.size()))
        return std::nullopt;
    return QString::fromUtf16(kFilters[size_t(index)].text);
}

} // namespace markup
