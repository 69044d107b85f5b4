#include "document/tags/html5elements.h"

#include <QByteArray>
#include <algorithm>

namespace document::html5 {

namespace {

// The living standard's index of elements, with the attributes of each.
const Element kElements[] = {
    {"a", "download href hreflang ping referrerpolicy rel target type", false},
    {"abbr", "", false},
    {"address", "", false},
    {"area", "alt coords download href ping referrerpolicy rel shape target", true},
    {"article", "", false},
    {"aside", "", false},
    {"audio", "autoplay controls crossorigin loop muted preload src", false},
    {"b", "", false},
    {"base", "href target", true},
    {"bdi", "", false},
    {"bdo", "", false},
    {"blockquote", "cite", false},
    {"body",
     "onafterprint onbeforeprint onbeforeunload onhashchange onlanguagechange onmessage onmessageerror "
     "onoffline ononline onpagehide onpagereveal onpageshow onpageswap onpopstate onrejectionhandled "
     "onstorage onunhandledrejection onunload",
     false},
    {"br", "", true},
    {"button",
     "command commandfor disabled form formaction formenctype formmethod formnovalidate formtarget name "
     "popovertarget popovertargetaction type value",
     false},
    {"canvas", "height width", false},
    {"caption", "", false},
    {"cite", "", false},
    {"code", "", false},
    {"col", "span", true},
    {"colgroup", "span", false},
    {"data", "value", false},
    {"datalist", "", false},
    {"dd", "", false},
    {"del", "cite datetime", false},
    {"details", "name open", false},
    {"dfn", "", false},
    {"dialog", "closedby open", false},
    {"div", "", false},
    {"dl", "", false},
    {"dt", "", false},
    {"em", "", false},
    {"embed", "height src type width", true},
    {"fieldset", "disabled form name", false},
    {"figcaption", "", false},
    {"figure", "", false},
    {"footer", "", false},
    {"form", "accept-charset action autocomplete enctype method name novalidate rel target", false},
    {"h1", "", false},
    {"h2", "", false},
    {"h3", "", false},
    {"h4", "", false},
    {"h5", "", false},
    {"h6", "", false},
    {"head", "", false},
    {"header", "", false},
    {"hgroup", "", false},
    {"hr", "", true},
    {"html", "", false},
    {"i", "", false},
    {"iframe", "allow allowfullscreen height loading name referrerpolicy sandbox src srcdoc width", false},
    {"img",
     "alt crossorigin decoding fetchpriority height ismap loading referrerpolicy sizes src srcset usemap "
     "width",
     true},
    {"input",
     "accept alpha alt autocomplete checked colorspace dirname disabled form formaction formenctype "
     "formmethod formnovalidate formtarget height list max maxlength min minlength multiple name pattern "
     "placeholder popovertarget popovertargetaction readonly required size src step type value width",
     true},
    {"ins", "cite datetime", false},
    {"kbd", "", false},
    {"label", "for", false},
    {"legend", "", false},
    {"li", "value", false},
    {"link",
     "as blocking color crossorigin disabled fetchpriority href hreflang imagesizes imagesrcset integrity "
     "media referrerpolicy rel sizes type",
     true},
    {"main", "", false},
    {"map", "name", false},
    {"mark", "", false},
    {"math", "", false},
    {"menu", "", false},
    {"meta", "charset content http-equiv media name", true},
    {"meter", "high low max min optimum value", false},
    {"nav", "", false},
    {"noscript", "", false},
    {"object", "data form height name type width", false},
    {"ol", "reversed start type", false},
    {"optgroup", "disabled label", false},
    {"option", "disabled label selected value", false},
    {"output", "for form name", false},
    {"p", "", false},
    {"picture", "", false},
    {"pre", "", false},
    {"progress", "max value", false},
    {"q", "cite", false},
    {"rp", "", false},
    {"rt", "", false},
    {"ruby", "", false},
    {"s", "", false},
    {"samp", "", false},
    {"script", "async blocking crossorigin defer fetchpriority integrity nomodule referrerpolicy src type", false},
    {"search", "", false},
    {"section", "", false},
    {"select", "autocomplete disabled form multiple name required size", false},
    {"slot", "name", false},
    {"small", "", false},
    {"source", "height media sizes src srcset type width", true},
    {"span", "", false},
    {"strong", "", false},
    {"style", "blocking media", false},
    {"sub", "", false},
    {"summary", "", false},
    {"sup", "", false},
    {"svg", "", false},
    {"table", "", false},
    {"tbody", "", false},
    {"td", "colspan headers rowspan", false},
    {"template", "shadowrootclonable shadowrootdelegatesfocus shadowrootmode shadowrootserializable", false},
    {"textarea",
     "autocomplete cols dirname disabled form maxlength minlength name placeholder readonly required rows "
     "wrap",
     false},
    {"tfoot", "", false},
    {"th", "abbr colspan headers rowspan scope", false},
    {"thead", "", false},
    {"time", "datetime", false},
    {"title", "", false},
    {"tr", "", false},
    {"track", "default kind label src srclang", true},
    {"u", "", false},
    {"ul", "", false},
    {"var", "", false},
    {"video", "autoplay controls crossorigin height loop muted playsinline poster preload src width", false},
    {"wbr", "", true},
};

const char kGlobalAttributes[] =
    "accesskey autocapitalize autocorrect autofocus class contenteditable dir draggable enterkeyhint "
    "hidden id inert inputmode is itemid itemprop itemref itemscope itemtype lang nonce popover role slot "
    "spellcheck style tabindex title translate writingsuggestions "
    // The event handlers every element takes.
    "onabort onauxclick onbeforeinput onbeforematch onbeforetoggle onblur oncancel oncanplay "
    "oncanplaythrough onchange onclick onclose oncontextlost oncontextmenu oncontextrestored oncopy "
    "oncuechange oncut ondblclick ondrag ondragend ondragenter ondragleave ondragover ondragstart ondrop "
    "ondurationchange onemptied onended onerror onfocus onformdata oninput oninvalid onkeydown onkeypress "
    "onkeyup onload onloadeddata onloadedmetadata onloadstart onmousedown onmouseenter onmouseleave "
    "onmousemove onmouseout onmouseover onmouseup onpaste onpause onplay onplaying onprogress "
    "onratechange onreset onresize onscroll onscrollend onsecuritypolicyviolation onseeked onseeking "
    "onselect onselectionchange onselectstart onslotchange onstalled onsubmit onsuspend ontimeupdate "
    "ontoggle onvolumechange onwaiting onwheel";

// Void in the parser though no longer defined.
const char kObsoleteVoid[] = "basefont bgsound frame image keygen param";

const char kOptionalEndTag[] =
    "body caption colgroup dd dt head html li optgroup option p rb rp rt rtc tbody td tfoot th thead tr";

const char kRawText[] = "iframe noembed noframes plaintext script style textarea title xmp";

} // namespace

const QList<Element> &elements()
{
    static const QList<Element> list(std::begin(kElements), std::end(kElements));
    return list;
}

const Element *element(QByteArrayView name)
{
    for (const Element &e : kElements)
        if (name.compare(QByteArrayView(e.name), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

const QByteArrayList &globalAttributes()
{
    static const QByteArrayList list = [] {
        QByteArrayList names = QByteArray(kGlobalAttributes).split(' ');
        std::sort(names.begin(), names.end());
        return names;
    }();
    return list;
}

QByteArrayList attributesOf(QByteArrayView name)
{
    QByteArrayList names = globalAttributes();
    if (const Element *e = element(name); e && *e->attributes)
        names += QByteArray(e->attributes).split(' ');
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

QByteArrayList voidElementNames()
{
    QByteArrayList names = QByteArray(kObsoleteVoid).split(' ');
    for (const Element &e : kElements)
        if (e.isVoid)
            names << e.name;
    return names;
}

QByteArrayList optionalEndTagNames()
{
    return QByteArray(kOptionalEndTag).split(' ');
}

QByteArrayList rawTextElementNames()
{
    return QByteArray(kRawText).split(' ');
}

const char *obsoleteElementNames()
{
    return "acronym applet basefont big center dir font frame frameset isindex keygen listing marquee "
           "menuitem nextid noembed noframes param plaintext rb rtc strike tt xmp";
}

const char *obsoleteAttributeNames()
{
    return "align alink allowpaymentrequest archive axis background bgcolor border cellpadding cellspacing "
           "challenge char charoff classid clear code codebase codetype compact contextmenu datafld "
           "dataformatas datapagesize datasrc declare dropzone event face frame frameborder hspace icon "
           "keytype language leftmargin link longdesc manifest marginheight marginwidth mediagroup methods "
           "n nohref noresize noshade nowrap object onshow profile prompt radiogroup rev rules scheme "
           "scoped seamless standby summary text topmargin typemustmatch urn valign valuetype version "
           "vlink vspace xml:base xml:lang xml:space xmlns";
}

} // namespace document::html5
