#include "main_window/MainWindow.h"

#include "canvas/DisplayObjectInvisible.h"
#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "element/ElementKinds.h"
#include "element/SkinElementText.h"
#include "element/SkinMarkup.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "skin/Module1.h"
#include "skin/TextSelection.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The overlay's green and its opacity: the mask grey &hBBBBBB lets 68 of 255 through.
const QColor kOverlay(0x33, 0xFF, 0x99, 255 - 0xBB);

bool qualifies(const QString& elementText)
{
    const QString& option = Module1::HighlightOption;
    if (option.compare(QLatin1String("NoPannel"), Qt::CaseInsensitive) == 0)
        return !elementText.contains(QLatin1String("Pannel="), Qt::CaseInsensitive) &&
               !elementText.contains(QLatin1String("Panel="), Qt::CaseInsensitive);
    if (option.contains(QLatin1String("pannel="), Qt::CaseInsensitive) ||
        option.contains(QLatin1String("panel="), Qt::CaseInsensitive))
        return elementText.contains(option, Qt::CaseInsensitive);
    return true;
}

// A value of the child tag: the element's own size and pos, never an attribute of the same
// name elsewhere in the element.
int childValue(const QString& elementText, const QString& child, const QString& attribute)
{
    const int at = SkinElementText::FindTag(elementText, child);
    const QString tag = SkinElementText::TagAt(elementText, at);
    return Strings::ToInt(Module1::MathsVal(SkinElementText::Attribute(tag, attribute).value_or(QString())));
}

} // namespace

void MainWindow::startHighlighterScan()
{
    mSkinCanvas->RemoveObject(-1);
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString text = mSkinEditField->Text();
    text.replace(lineEnd, Module1::RC);
    mHighlightLines = text.split(Module1::RC);
    // Elements are looked for with comments blanked out: a commented-out element is no
    // element, and its lines keep their numbers.
    mHighlightText = text;
    mHighlightScanLines = SkinMarkup(text).blankedComments().split(Module1::RC);
    mHighlightLineStarts.clear();
    qsizetype lineStart = 0;
    for (const QString& line : mHighlightScanLines) {
        mHighlightLineStarts.push_back(lineStart);
        lineStart += line.size() + Module1::RC.size();
    }
    mHighlightIndex = 0;
}

bool MainWindow::PictureHighLighter_Run()
{
    if (mHighlightIndex < 0) {
        startHighlighterScan();
        return true;
    }
    // The last line is never the start of an element.
    if (mHighlightIndex >= mHighlightLines.size() - 1) {
        mHighlightIndex = -1;
        mHighlightLines.clear();
        mHighlightScanLines.clear();
        mHighlightText.clear();
        mSkinCanvas->setSelectionChange(true);
        mSkinCanvas->update();
        return false;
    }

    int i = mHighlightIndex;
    const QString line = mHighlightScanLines.at(i).trimmed();
    mHighlightIndex = i + 1;
    if (!line.startsWith(QLatin1Char('<')))
        return true;
    QString name =
        line.left(line.indexOf(QLatin1Char('>')) < 0 ? line.size() : line.indexOf(QLatin1Char('>')));
    name = name.left(name.indexOf(QLatin1Char(' ')) < 0 ? name.size() : name.indexOf(QLatin1Char(' ')));
    name.remove(0, 1);
    // "<slider/>" names a slider too.
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    if (!ElementKinds::IsHighlighted(name))
        return true;

    const int start = i;
    QString elementText = mHighlightLines.at(i);
    // A start tag closed by "/>" is a whole element, also when its attributes continue over
    // several lines: the lines after it belong to others.
    const SkinMarkup::Markup tag =
        SkinMarkup(mHighlightText)
            .at(mHighlightLineStarts.at(i) + mHighlightScanLines.at(i).indexOf(QLatin1Char('<')));
    const bool selfClosing = tag.kind == SkinMarkup::Kind::EmptyTag && tag.closed;
    // The line holding the tag's "/>".
    const int tagEndLine =
        selfClosing
            ? int(std::upper_bound(mHighlightLineStarts.begin(), mHighlightLineStarts.end(), tag.closeAt) -
                  mHighlightLineStarts.begin()) -
                  1
            : -1;
    const QString closing = QStringLiteral("</") + name;
    const auto elementEnds = [&] {
        return selfClosing ? i == tagEndLine
                           : mHighlightScanLines.at(i).contains(closing, Qt::CaseInsensitive);
    };
    while (!elementEnds()) {
        ++i;
        if (i >= mHighlightLines.size()) {
            mHighlightIndex = -1;
            mHighlightLines.clear();
            mHighlightScanLines.clear();
            mHighlightText.clear();
            Host::instance().alert(QStringLiteral("Error occured on line ") + QString::number(start + 1));
            return false;
        }
        elementText += mHighlightLines.at(i);
    }
    mHighlightIndex = i + 1;

    if (!qualifies(elementText))
        return true;
    if (!elementText.contains(QLatin1String("<size width="), Qt::CaseInsensitive) ||
        !elementText.contains(QLatin1String("<pos x="), Qt::CaseInsensitive))
        return true;
    const int width = childValue(elementText, QStringLiteral("size"), QStringLiteral("width"));
    const int height = childValue(elementText, QStringLiteral("size"), QStringLiteral("height"));
    const int x = childValue(elementText, QStringLiteral("pos"), QStringLiteral("x"));
    const int y = childValue(elementText, QStringLiteral("pos"), QStringLiteral("y"));
    if (width <= 0 || height <= 0)
        return true;

    Picture& picture = mSkinCanvas->BackGround();
    if (!picture.isNull()) {
        QPainter painter(&picture.image());
        painter.fillRect(QRect(x, y, width, height), kOverlay);
    }
    auto target =
        std::make_shared<DisplayObjectInvisible>(x, y, width, height, QColor(0, 0, 0), QColor(0, 0, 0));
    target->Tag = TextSelection{start, i, elementText};
    mSkinCanvas->AddObject(target);
    return true;
}
