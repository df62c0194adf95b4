// The Alt letter of a menu caption from a language file ("&File", "Save && Send"): any caption
// and any taken letters give a caption whose mark, if any, is a free letter of its text, and the
// text shown is the same with or without the mark.

#include "FuzzSupport.h"

#include "main_window/MenuMnemonics.h"

namespace {

// The caption as the menu shows it: "&&" one ampersand, the marking "&" gone.
QString shown(const QString& caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) {
            if (caption.at(i + 1) == QLatin1Char('&')) {
                text += QLatin1Char('&');
                ++i;
                continue;
            }
            if (caption.at(i + 1).isLetterOrNumber())
                continue;
        }
        text += caption.at(i);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    // The first line is the letters already taken, the rest the caption.
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    QString taken = end < 0 ? QString() : text.left(end).toLower();
    const QString caption = end < 0 ? text : text.mid(end + 1);
    const QString before = taken;

    const QChar marked = MenuMnemonics::MarkedLetter(caption);
    FUZZ_CHECK(marked.isNull() || marked == marked.toLower(), caption);
    const QString result = MenuMnemonics::WithMnemonic(caption, taken);
    const QChar letter = MenuMnemonics::MarkedLetter(result);
    if (!letter.isNull()) {
        FUZZ_CHECK(!before.contains(letter), result);
        FUZZ_CHECK(taken == before + letter, result);
    } else {
        FUZZ_CHECK(taken == before, result);
    }
    FUZZ_CHECK(shown(result) == shown(caption), result);
    return 0;
}
