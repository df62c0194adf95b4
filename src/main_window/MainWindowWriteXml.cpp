/*
 * Writes the canvas selection's size, position or both into the skin text at the caret, as whole
 * tags or as the attributes that complete a tag begun there. The kind picks which, and the
 * characters just before the caret decide how much of the tag is still needed. The inserted piece
 * is left selected.
 */
#include "main_window/MainWindow.h"

#include "document/SkinDocument.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "platform/Host.h"
#include "skin/Module1.h"
#include "skin/PictureSelection.h"

#include <QScrollBar>

namespace {

QString quoted(const QString& value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

} // namespace

void MainWindow::Write_XML(const QString& kind)
{
    const std::shared_ptr<PictureSelection> selection = mSkinCanvas->Selection();
    if (!selection) {
        // Nothing to write from: the user is told and the text stays as it is.
        MessageRequest request;
        request.icon = MessageRequest::Icon::Stop;
        request.message = QStringLiteral("Something bad happend, please try again.") + Module1::RC +
                          QStringLiteral("Error code = Write_XML");
        request.parent = this;
        Host::instance().message(request);
        return;
    }

    const int scroll = mVerticalSB->value();
    const QString text = mSkinEditField->Text();
    // Only the start of an editor selection counts: the selected text is kept and the piece goes
    // in before it.
    const int caret = qBound(0, mSkinEditField->SelStart(), int(text.size()));
    const QString before = text.left(caret);
    document().Text_Buffer[0] = before;
    document().Text_Buffer[1] = text.mid(caret);
    // One step of the text's own indentation (blanks in a text indented with blanks).
    const QString tab = mSkinEditField->indentUnit();
    const QString space(QLatin1Char(' '));
    const bool endsInBlank = before.endsWith(QLatin1Char(' '));

    QString piece;
    if (kind.contains(QLatin1String("size"), Qt::CaseInsensitive)) {
        // After a typed "<size" the last seven characters hold "size", so the attributes alone
        // complete that tag; "sizepos" skips this test and opens its own tag on a new line.
        if (kind.contains(QLatin1String("sizepos"), Qt::CaseInsensitive) ||
            !before.right(7).contains(QLatin1String("size"), Qt::CaseInsensitive))
            piece = Module1::RC + tab + QStringLiteral("<size ");
        else if (!endsInBlank)
            piece = space;
        // A logo's width follows from its height and proportion, so it is left for the user.
        const bool logo = GetAttrGrid()
                              .CellValue(QStringLiteral("Type.Type"), false)
                              .compare(QLatin1String("Logo"), Qt::CaseInsensitive) == 0;
        // The sign is dropped, so a width of -120 is written as 120.
        piece += QStringLiteral("width=") +
                 quoted(logo ? QString() : QString::number(std::abs(selection->Width()))) +
                 QStringLiteral(" height=") + quoted(QString::number(std::abs(selection->Height()))) +
                 QStringLiteral("/>");
    }
    const QString position = QStringLiteral("x=") + quoted(QString::number(selection->RealX())) +
                             QStringLiteral(" y=") + quoted(QString::number(selection->RealY())) +
                             QStringLiteral("/>");
    // Only an exact "pos" comes here; "sizepos" takes the branch below, which adds a pos tag on
    // its own line after the size tag.
    if (kind.compare(QLatin1String("pos"), Qt::CaseInsensitive) == 0) {
        // Four characters leave room for two after the closing "/>", such as a line break or
        // blanks.
        if (before.right(4).trimmed().contains(QLatin1String("/>")))
            piece = tab + QStringLiteral("<pos ");
        else if (!endsInBlank)
            piece = space;
        piece += position;
    } else if (kind.contains(QLatin1String("pos"), Qt::CaseInsensitive)) {
        piece += Module1::RC + tab + QStringLiteral("<pos ") + position;
    }

    mSkinEditField->setSelStart(caret);
    mSkinEditField->setSelLength(0);
    mSkinEditField->setSelText(piece);
    mSkinEditField->setSelStart(caret);
    mSkinEditField->setSelLength(int(piece.size()));

    // Editing and selecting can move the view, so the scroll position read at the start is put
    // back.
    mVerticalSB->setValue(scroll);
    document().Text_Buffer[0].clear();
    document().Text_Buffer[1].clear();
}
