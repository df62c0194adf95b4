#include "main_window/MainWindow.h"

#include "canvas/DisplayObjectInvisible.h"
#include "canvas/PanView.h"
#include "document/LinePairing.h"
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

// The skin text as the highlighter reads it, its line ends made alike, and its lines with
// comments blanked out, in which elements are looked for (a commented-out element is no element,
// and its lines keep their numbers), with the place where each of them starts.
struct ScanText
{
    QString text;
    QStringList scanLines;
    std::vector<qsizetype> lineStarts;
};

ScanText readForScan(QString text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // A text whose lines end in line feeds alone is read as it stands.
    if (Module1::RC != QLatin1String("\n") || text.contains(QLatin1Char('\r')))
        text.replace(lineEnd, Module1::RC);
    ScanText scan;
    scan.scanLines = SkinMarkup(text).blankedComments().split(Module1::RC);
    scan.text = std::move(text);
    qsizetype lineStart = 0;
    for (const QString& line : std::as_const(scan.scanLines)) {
        scan.lineStarts.push_back(lineStart);
        lineStart += line.size() + Module1::RC.size();
    }
    return scan;
}

constexpr int kNoElement = -1;
constexpr int kNeverClosed = -2;

// The last line of the highlighted element whose start tag begins line i: the line with its end
// tag, or with the "/>" of a start tag that closes itself. kNoElement when no such element
// begins there, kNeverClosed when its end tag never comes.
int elementEndLine(const QStringList& scanLines, const QString& text,
                   const std::vector<qsizetype>& lineStarts, int i)
{
    const QString line = scanLines.at(i).trimmed();
    if (!line.startsWith(QLatin1Char('<')))
        return kNoElement;
    QString name =
        line.left(line.indexOf(QLatin1Char('>')) < 0 ? line.size() : line.indexOf(QLatin1Char('>')));
    name = name.left(name.indexOf(QLatin1Char(' ')) < 0 ? name.size() : name.indexOf(QLatin1Char(' ')));
    name.remove(0, 1);
    // "<slider/>" names a slider too.
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    if (!ElementKinds::IsHighlighted(name))
        return kNoElement;

    // A start tag closed by "/>" is a whole element, also when its attributes continue over
    // several lines: the lines after it belong to others.
    const SkinMarkup::Markup tag =
        SkinMarkup(text).at(lineStarts.at(i) + scanLines.at(i).indexOf(QLatin1Char('<')));
    if (tag.kind == SkinMarkup::Kind::EmptyTag && tag.closed)
        return int(std::upper_bound(lineStarts.begin(), lineStarts.end(), tag.closeAt) - lineStarts.begin()) -
               1;
    const QString closing = QStringLiteral("</") + name;
    for (int end = i; end < scanLines.size(); ++end)
        if (scanLines.at(end).contains(closing, Qt::CaseInsensitive))
            return end;
    return kNeverClosed;
}

} // namespace

void MainWindow::startHighlighterScan()
{
    mSkinCanvas->RemoveObject(-1);
    ScanText scan = readForScan(mSkinEditField->Text());
    mHighlightLines = scan.text.split(Module1::RC);
    mHighlightScanLines = std::move(scan.scanLines);
    mHighlightText = std::move(scan.text);
    mHighlightLineStarts = std::move(scan.lineStarts);
    mHighlightFoundIn = std::make_shared<const QList<size_t>>(LinePairing::Digests(mHighlightText));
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

    const int start = mHighlightIndex;
    const int end = elementEndLine(mHighlightScanLines, mHighlightText, mHighlightLineStarts, start);
    mHighlightIndex = start + 1;
    if (end == kNoElement)
        return true;
    if (end == kNeverClosed) {
        mHighlightIndex = -1;
        mHighlightLines.clear();
        mHighlightScanLines.clear();
        mHighlightText.clear();
        Host::instance().alert(QStringLiteral("Error occured on line ") + QString::number(start + 1));
        return false;
    }
    QString elementText;
    for (int i = start; i <= end; ++i)
        elementText += mHighlightLines.at(i);
    mHighlightIndex = end + 1;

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
    target->Tag = TextSelection{start, end, elementText, mHighlightFoundIn};
    mSkinCanvas->AddObject(target);
    return true;
}

std::optional<std::pair<int, int>> MainWindow::overlayLines(const TextSelection& lines)
{
    const std::pair<int, int> found(lines.StartLine, lines.EndLine);
    // Taken as they stand, the lines may be gone with a shortened text.
    if (!lines.FoundIn)
        return mSkinEditField->CharPosAtLineNum(lines.StartLine) >= 0 ? std::optional(found) : std::nullopt;
    QString text = mSkinEditField->Text();
    const QList<size_t> now = LinePairing::Digests(text);
    if (now == *lines.FoundIn)
        return found;
    // Edited since: the element's first and last lines where they stand now, when the element
    // still begins and ends there as the highlighter reads it. An element taken away, or one no
    // longer whole, has no lines.
    const QList<qsizetype> was = LinePairing::Continued(*lines.FoundIn, now);
    const auto first = std::find(was.cbegin(), was.cend(), qsizetype(lines.StartLine));
    const auto last = std::find(was.cbegin(), was.cend(), qsizetype(lines.EndLine));
    if (first == was.cend() || last == was.cend())
        return std::nullopt;
    const int start = int(first - was.cbegin());
    const int end = int(last - was.cbegin());
    const ScanText scan = readForScan(std::move(text));
    if (elementEndLine(scan.scanLines, scan.text, scan.lineStarts, start) != end)
        return std::nullopt;
    return std::pair<int, int>(start, end);
}
