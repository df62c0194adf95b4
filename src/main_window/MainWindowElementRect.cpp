#include "main_window/MainWindow.h"

#include "canvas/DisplaySkinElement.h"
#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "element/SkinElementText.h"
#include "language/Language.h"
#include "platform/Strings.h"
#include "skin/Module1.h"
#include "skin/PictureSelection.h"

#include <QPainter>

namespace {

int wholeValue(const QString& text)
{
    return Strings::ToInt(Module1::MathsVal(text));
}

bool isRelative(const QString& value)
{
    return value.startsWith(QLatin1Char('+')) || value.startsWith(QLatin1Char('-'));
}

// The id of the panel an element belongs to, from its "pannel" or, failing that, "panel"
// attribute; no value when it names none.
std::optional<QString> panelOf(const QString& elementText)
{
    for (const char* name : {"pannel", "panel"}) {
        const QString key = QLatin1String(name) + QLatin1Char('=');
        if (elementText.contains(key, Qt::CaseInsensitive))
            return Module1::XMLStrValue(elementText, QLatin1String(name));
    }
    return std::nullopt;
}

} // namespace

Picture MainWindow::cutSkinPicture(int x, int y, int width, int height) const
{
    const Picture& skin = mSkinCanvas->BackGround();
    if (skin.isNull() || width < 1 || height < 1)
        return Picture();
    Picture cut(width, height);
    QPainter painter(&cut.image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), skin.image(), QRect(x, y, width, height));
    return cut;
}

void MainWindow::SelectPosition(const QString& elementText, const QString& nodeName, bool fake)
{
    // Every caller asks for the real selection; a fake one is not told apart.
    Q_UNUSED(fake);
    using namespace SkinElementText;

    // Size: an element without a size child has an empty rectangle.
    const int sizeAt = FindTag(elementText, QStringLiteral("size"));
    const QString sizeTag = sizeAt >= 0 ? TagAt(elementText, sizeAt) : elementText;
    const int width = wholeValue(Attribute(sizeTag, QStringLiteral("width")).value_or(QString()));
    const int height = wholeValue(Attribute(sizeTag, QStringLiteral("height")).value_or(QString()));

    const bool ownPosition = nodeName.compare(QLatin1String("pos"), Qt::CaseInsensitive) == 0;
    if (ownPosition) {
        if (const std::optional<QString> panel = panelOf(elementText))
            SetLayer(SearchPannel(*panel));
    }

    // The node's own tag, by its exact name: "down" is not "downselected". A node the element
    // does not hold stands for the element itself.
    const int posAt = FindTag(elementText, QStringLiteral("pos"));
    int nodeAt = FindTag(elementText, nodeName);
    if (nodeAt < 0)
        nodeAt = posAt;
    const QString nodeTag = TagAt(elementText, nodeAt);
    const QString posTag = TagAt(elementText, posAt);
    const bool nodeIsPos = nodeAt >= 0 && nodeAt == posAt;

    // A state's relative x or y is an offset from pos on the same axis; pos itself is never
    // added to itself.
    int coordinates[2] = {0, 0};
    const QString axes[2] = {QStringLiteral("x"), QStringLiteral("y")};
    for (int axis = 0; axis < 2; ++axis) {
        const QString value = Attribute(nodeTag, axes[axis]).value_or(QString()).trimmed();
        int coordinate = wholeValue(value);
        if (isRelative(value) && !nodeIsPos) {
            if (posAt < 0) {
                const QString text = ReplaceFirst(Language::Lng(QStringLiteral("NeedsAPosSelected")),
                                                  QStringLiteral("%Pos"), QStringLiteral("<pos"));
                showRefusal(1, text);
                return;
            }
            const QString base = Attribute(posTag, axes[axis]).value_or(QString());
            coordinate = Strings::ToInt(double(coordinate) + Module1::MathsVal(base));
        }
        coordinates[axis] = coordinate;
    }

    auto rectangle = std::make_shared<PictureSelection>();
    rectangle->X1 = coordinates[0];
    rectangle->Y1 = coordinates[1];
    rectangle->setWidth(width);
    rectangle->setHeight(height);

    mStateShown = nodeAt >= 0 && !nodeIsPos;
    PanView& canvas = *mSkinCanvas;
    canvas.setSelection(rectangle);
    canvas.Selected = true;
    // What the program placed for display: only a change the user makes reaches the rows.
    mElementRectangle.shown(rectangleNumbers());
    canvas.SaveSelection();
    canvas.setSelectionChange(true);
    canvas.CenterOnSelection();

    mPreview->RemoveObject(-1);
    if (rectangle->Width() >= 1 && rectangle->Height() >= 1) {
        const Picture cut =
            cutSkinPicture(rectangle->X1, rectangle->Y1, rectangle->Width(), rectangle->Height());
        // Without a skin picture there is nothing to preview.
        if (!cut.isNull()) {
            auto element =
                std::make_shared<DisplaySkinElement>(0, 0, rectangle->Width(), rectangle->Height());
            element->pPos = cut;
            mPreview->AddObject(element);
        }
    }
}

void MainWindow::LogoSelection(float ratio)
{
    PanView& canvas = *mSkinCanvas;
    const std::shared_ptr<PictureSelection> selection = canvas.Selection();
    if (!canvas.Selected || !selection)
        return;
    if (selection->Height() < 17)
        selection->setHeight(17);
    selection->setWidth(Strings::ToInt(double(selection->Height()) * double(ratio)));
    canvas.setSelectionChange(true);
    canvas.repaint();
}
