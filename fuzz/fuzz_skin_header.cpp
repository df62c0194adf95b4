// Finding the skin's start tag and header in an editor text that need not be well-formed: the
// span lies inside the text, starts at a skin start tag and holds that whole tag. The text is
// read as given and again behind a comment that brings its tags to the end of the beginning the
// window's quick check reads: a text that holds nothing but a header is never told otherwise by
// that beginning. In such a text the first element is laid inside the root, after the header.

#include "FuzzSupport.h"

#include "element/RootExtent.h"
#include "element/SkinHeaderText.h"

namespace {

void checkText(const QString& text)
{
    const SkinHeaderText::Span span = SkinHeaderText::Find(text);
    if (span.headerOnly)
        FUZZ_CHECK(
            SkinHeaderText::RootComesFirst(text.left(SkinHeaderText::QuickCheckLength)),
            QStringLiteral("a header-only text of %1 characters told from its beginning as holding more")
                .arg(text.size()));
    // The caret at the root's start tag, where no element belongs.
    const SkinHeaderText::FirstElementPlace first =
        SkinHeaderText::FirstElement(text, span.start, QStringLiteral("  "), QStringLiteral("\n"));
    FUZZ_CHECK(first.found == span.headerOnly,
               QStringLiteral("a first element's place in a text that is no header"));
    if (first.found) {
        FUZZ_CHECK(first.offset >= span.start && first.length >= 0 &&
                       first.offset + first.length <= text.size(),
                   QStringLiteral("first element at %1+%2 in a text of %3")
                       .arg(first.offset)
                       .arg(first.length)
                       .arg(text.size()));
        // Only blanks before the root's end tag, or the "/" of a root closing its own tag with the
        // blanks before it on its line, give way.
        const QString replaced = text.mid(first.offset, first.length);
        const QString slash = QString(replaced).remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
        FUZZ_CHECK(replaced.trimmed().isEmpty() || (slash == QLatin1String("/>") && replaced.endsWith(slash)),
                   QStringLiteral("the first element replaced \"%1\"").arg(replaced));
        const QString laid = QString(text).replace(first.offset, first.length,
                                                   first.before + QStringLiteral("<e/>") + first.after);
        const qsizetype element = first.offset + first.before.size();
        const RootExtent::Span root = RootExtent::Find(laid);
        FUZZ_CHECK(root.found && root.start == span.start && (root.endTag < 0 || root.endTag > element),
                   QStringLiteral("the first element outside the root in \"%1\"").arg(laid));
    }
    if (!span.found)
        return;
    FUZZ_CHECK(
        span.start >= 0 && span.length > 0 && span.start + span.length <= text.size(),
        QStringLiteral("span %1+%2 outside a text of %3").arg(span.start).arg(span.length).arg(text.size()));
    FUZZ_CHECK(span.tagLength > 0 && span.tagLength <= span.length,
               QStringLiteral("start tag outside the span"));
    FUZZ_CHECK(text.mid(span.start, 5).compare(QLatin1String("<skin"), Qt::CaseInsensitive) == 0,
               QStringLiteral("the span does not start at a skin tag"));
    FUZZ_CHECK(text.at(span.start + span.tagLength - 1) == QLatin1Char('>'),
               QStringLiteral("the tag is not closed"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    checkText(text);
    // Behind a comment that ends a few characters before the quick check's end (the first byte
    // tells how many), so the input's first tags straddle it.
    const int before = SkinHeaderText::QuickCheckLength - 7 - (size > 0 ? data[0] % 64 : 0);
    checkText(QStringLiteral("<!--") + QString(before, QLatin1Char('c')) + QStringLiteral("-->") + text);
    return 0;
}
