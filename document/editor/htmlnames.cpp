#include "document/editor/htmlnames.h"

namespace document {

const char *htmlNames()
{
    return
        // Elements.
        "a abbr acronym address applet area article aside audio b base basefont bdi bdo big "
        "blockquote body br button canvas caption center cite code col colgroup data datalist dd "
        "del details dfn dialog dir div dl dt em embed fieldset figcaption figure font footer "
        "form frame frameset h1 h2 h3 h4 h5 h6 head header hgroup hr html i iframe img input ins "
        "isindex kbd keygen label legend li link listing main map mark marquee math menu "
        "menuitem meta meter nav nextid noembed noframes noscript object ol optgroup option "
        "output p param picture plaintext pre progress q rb rp rt rtc ruby s samp script search "
        "section select slot small source span strike strong style sub summary sup svg table "
        "tbody td template textarea tfoot th thead time title tr track tt u ul var video wbr "
        "xmp "
        // Attributes.
        "abbr accept accept-charset accesskey action align alink allow allowfullscreen "
        "allowpaymentrequest alt archive as async autocapitalize autocomplete autofocus "
        "autoplay axis background bgcolor blocking border cellpadding cellspacing challenge "
        "char charoff charset checked cite class classid clear code codebase codetype color "
        "cols colspan command compact content contenteditable contextmenu controls coords "
        "crossorigin data datafld dataformatas datapagesize datasrc datetime declare decoding "
        "default defer dir dirname disabled download draggable dropzone enctype enterkeyhint "
        "event face fetchpriority for form formaction formenctype formmethod formnovalidate "
        "formtarget frame frameborder headers height hidden high href hreflang hspace "
        "http-equiv icon id imagesizes imagesrcset inert inputmode integrity is ismap itemid "
        "itemprop itemref itemscope itemtype keytype kind label lang language leftmargin link "
        "list loading longdesc loop low manifest marginheight marginwidth max maxlength media "
        "mediagroup method methods min minlength multiple muted n name nohref nomodule nonce "
        "noresize noshade novalidate nowrap object open optimum pattern ping placeholder "
        "playsinline popover popovertarget popovertargetaction poster preload profile prompt "
        "radiogroup readonly referrerpolicy rel required rev reversed role rows rowspan rules "
        "sandbox scheme scope scoped seamless selected shadowrootclonable "
        "shadowrootdelegatesfocus shadowrootmode shadowrootserializable shape size sizes slot "
        "span spellcheck src srcdoc srclang srcset standby start step style summary tabindex "
        "target text title topmargin translate type typemustmatch urn usemap valign value "
        "valuetype version vlink vspace width wrap writingsuggestions xml:base xml:lang "
        "xml:space xmlns "
        // Event handler attributes.
        "onabort onafterprint onauxclick onbeforeinput onbeforematch onbeforeprint "
        "onbeforetoggle onbeforeunload onblur oncancel oncanplay oncanplaythrough onchange "
        "onclick onclose oncontextlost oncontextmenu oncontextrestored oncopy oncuechange "
        "oncut ondblclick ondrag ondragend ondragenter ondragleave ondragover ondragstart "
        "ondrop ondurationchange onemptied onended onerror onfocus onformdata onhashchange "
        "oninput oninvalid onkeydown onkeypress onkeyup onlanguagechange onload onloadeddata "
        "onloadedmetadata onloadstart onmessage onmessageerror onmousedown onmouseenter "
        "onmouseleave onmousemove onmouseout onmouseover onmouseup onoffline ononline "
        "onpagehide onpagereveal onpageshow onpageswap onpaste onpause onplay onplaying "
        "onpopstate onprogress onratechange onrejectionhandled onreset onresize onscroll "
        "onscrollend onsecuritypolicyviolation onseeked onseeking onselect onselectionchange "
        "onselectstart onshow onslotchange onstalled onstorage onsubmit onsuspend "
        "ontimeupdate ontoggle onunhandledrejection onunload onvolumechange onwaiting onwheel "
        // The lexer's own list also knows these words.
        "checkbox file image password public radio reset submit xml !doctype";
}

} // namespace document
