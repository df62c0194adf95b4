// The repeatable field groups of the grid: a text zone's text fields and a rhythm zone's rows
// per deck. Each change edits the grid's definition, values included, and loads it back, so
// the group count travels with the definition in its comment.
#include "main_window/MainWindow.h"

#include "grid/AttrGridBox.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "platform/XmlNode.h"

#include <cmath>

namespace {

// The refusal message in addTextField spells this limit out as text, so the two have to change
// together.
constexpr int kMaxTextFields = 10;

// A header without a name child gives an empty string, which matches none of the names the loops
// below look for.
QString headerName(const XmlNode& header)
{
    const XmlNode* name = header.firstChild(QStringLiteral("name"));
    return name ? name->innerText() : QString();
}

// Up to 15 significant digits without trailing zeros, so a whole deck number held as a double
// prints plainly: 3.0 becomes "3".
QString number(double value)
{
    return QString::number(value, 'g', 15);
}

// The params of a header: its children after the name and the caption.
XmlNode* firstParam(XmlNode& header, const QString& name)
{
    // The name is compared with its case, unlike the header names, which the callers match in any
    // case.
    for (XmlNode* param : header.elements(QStringLiteral("param")))
        if (headerName(*param) == name)
            return param;
    return nullptr;
}

// A deck's copy of a model row: captioned by its name, "1" in the name replaced by the deck.
std::unique_ptr<XmlNode> deckCopy(const XmlNode& model, const QString& deck, const QString& suffix)
{
    std::unique_ptr<XmlNode> copy = model.clone();
    // The caption is removed by its position as second child, so a model row must keep its name
    // first and its caption next.
    if (copy->childCount() > 1)
        copy->takeChild(1);
    if (XmlNode* name = copy->firstChild(QStringLiteral("name"))) {
        QString text = name->innerText();
        // Only the first "1" is replaced, then the suffix is added: "chan1" with deck "3" and
        // "_left" becomes "chan3_left".
        const int one = static_cast<int>(text.indexOf(QLatin1Char('1')));
        if (one >= 0)
            text.replace(one, 1, deck);
        name->setInnerText(text + suffix);
    }
    return copy;
}

// Returns true only when a row was inserted. On false the caller drops the tree, so button changes
// already made in it never reach the grid.
bool addTextField(XmlNode& root, QWidget* parent)
{
    XmlNode* comment = root.firstChild(QStringLiteral("comment"));
    XmlNode* contents = root.firstChild(QStringLiteral("contents"));
    if (!comment || !contents)
        return false;
    const int count = static_cast<int>(std::floor(Strings::Val(comment->innerText())));
    if (count >= kMaxTextFields) {
        MessageRequest request;
        request.message = QStringLiteral("Cannot add more than 10 text fields");
        request.parent = parent;
        Host::instance().message(request);
        return false;
    }
    std::unique_ptr<XmlNode> copy;
    // One pass in document order: the "Text" row has to come before "add text", as it is the model
    // for the copy. With a count of 2, "Text2" gets button 0, the copy becomes "Text3" with button
    // 2, and the comment becomes 3.
    for (XmlNode* header : contents->elements(QStringLiteral("header"))) {
        const QString name = headerName(*header);
        if (Strings::EqualsCI(name, "Text")) {
            copy = header->clone();
            copy->setAttribute(QStringLiteral("button"), QStringLiteral("2"));
            if (XmlNode* nameNode = copy->firstChild(QStringLiteral("name")))
                nameNode->setInnerText(QStringLiteral("Text%1").arg(count + 1));
        } else if (name.left(4).compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0) {
            header->setAttribute(QStringLiteral("button"), QStringLiteral("0"));
        } else if (Strings::EqualsCI(name, "add text")) {
            if (!copy)
                return false;
            // Inserting changes the list of children being walked, so the function returns right
            // after it.
            contents->insertBefore(std::move(copy), header);
            comment->setInnerText(QString::number(count + 1));
            return true;
        }
    }
    return false;
}

bool removeTextField(XmlNode& root)
{
    XmlNode* comment = root.firstChild(QStringLiteral("comment"));
    XmlNode* contents = root.firstChild(QStringLiteral("contents"));
    if (!comment || !contents)
        return false;
    const int count = static_cast<int>(std::floor(Strings::Val(comment->innerText())));
    // The first field is never removed, as it is the model that addTextField clones.
    if (count <= 1)
        return false;
    for (XmlNode* header : contents->elements(QStringLiteral("header"))) {
        if (!Strings::EqualsCI(headerName(*header), "add text"))
            continue;
        // The last text field is found by place, as the child just before "add text", so nothing
        // else may stand between them.
        const int at = header->indexInParent();
        if (at < 1)
            return false;
        contents->takeChild(at - 1);
        // The field that is now last takes over button 2, undoing what addTextField did to it.
        // When two fields become one, the row left keeps the button it has.
        if (count > 2 && at >= 2)
            contents->child(at - 2)->setAttribute(QStringLiteral("button"), QStringLiteral("2"));
        comment->setInnerText(QString::number(count - 1));
        return true;
    }
    return false;
}

void addDeckRows(XmlNode& root, const QString& field)
{
    XmlNode* comment = root.firstChild(QStringLiteral("comment"));
    if (!comment)
        return;
    const double wanted = Strings::Val(field);
    // With a count of 2 and a field of "4", two decks are missing. With a field no higher than the
    // count, the loops below add nothing.
    const int missing = static_cast<int>(wanted - Strings::Val(comment->innerText()));
    // The count is taken even when nothing is added: that is what ends the caller's chain.
    comment->setInnerText(field);
    XmlNode* contents = root.firstChild(QStringLiteral("contents"));
    if (!contents)
        return;
    for (XmlNode* header : contents->elements(QStringLiteral("header"))) {
        const QString name = headerName(*header);
        if (Strings::EqualsCI(name, "colors")) {
            const XmlNode* model = firstParam(*header, QStringLiteral("chan1"));
            if (!model)
                continue;
            // The model is cloned first, so the rows appended to its header do not touch the
            // source of the copies.
            const std::unique_ptr<XmlNode> source = model->clone();
            // Counting m down gives the decks in rising order: for wanted 4 and missing 2, deck 3
            // and then deck 4, with four rows each.
            for (int m = missing; m >= 1; --m) {
                const QString deck = number(wanted - m + 1);
                for (const char* suffix : {"", "_left", "_right", "_active"})
                    header->appendChild(deckCopy(*source, deck, QLatin1String(suffix)));
            }
        } else if (Strings::EqualsCI(name, "grid")) {
            if (const XmlNode* model = firstParam(*header, QStringLiteral("y1"))) {
                const std::unique_ptr<XmlNode> source = model->clone();
                for (int m = missing; m >= 1; --m)
                    header->appendChild(deckCopy(*source, number(wanted - m + 1), QString()));
            }
            // The walk ends at "grid", so a "colors" header gets its rows only if it comes
            // earlier.
            return;
        }
    }
}

} // namespace

void MainWindow::AttrGridAddField(const QString& type, const QString& field)
{
    AttrGridBox& grid = GetAttrGrid();
    const std::unique_ptr<XmlNode> root = XmlNode::parse(grid.toXML(true, true, false));
    if (!root)
        return;
    if (Strings::EqualsCI(type, "Textzone")) {
        if (!addTextField(*root, this))
            return;
    } else if (Strings::EqualsCI(type, "Rhythmzone")) {
        // Loaded back even when no row was added, because the count in the comment may have
        // changed.
        addDeckRows(*root, field);
    } else {
        return;
    }
    grid.LoadFromXML(root->toString(), false, false);
}

void MainWindow::AttrGridRemoveField(const QString& type)
{
    if (!Strings::EqualsCI(type, "Textzone"))
        return;
    AttrGridBox& grid = GetAttrGrid();
    const std::unique_ptr<XmlNode> root = XmlNode::parse(grid.toXML(true, true, false));
    if (!root || !removeTextField(*root))
        return;
    grid.LoadFromXML(root->toString(), false, false);
}

// Moves one field at a time, each step reloading the grid: from 2 to 4 it adds twice.
void MainWindow::matchTextFieldCount(int count)
{
    AttrGridBox& grid = GetAttrGrid();
    // A step that changes nothing (the limit of ten, or a single field left) ends the loop, so
    // a refusal is shown once and never repeated.
    for (;;) {
        // A copy, not a reference: the reload replaces the grid's comment, and the old text is
        // needed to tell whether the step changed anything.
        const QString before = grid.SyntaxComment;
        const int shown = static_cast<int>(std::floor(Strings::Val(before)));
        if (shown == count)
            return;
        if (shown < count)
            AttrGridAddField(QStringLiteral("Textzone"), QString());
        else
            AttrGridRemoveField(QStringLiteral("Textzone"));
        if (grid.SyntaxComment == before)
            return;
    }
}
