// One element's XML shown in the property grid: the attributes of the element, of its
// children and of their children go into the rows the element writer reads back.
#include "main_window/MainWindow.h"

#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "platform/Strings.h"
#include "platform/XmlNode.h"

namespace {

bool same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The node's name as the loader compares it: text nodes are "#text".
QString nodeName(const XmlNode& node)
{
    return node.isText() ? QStringLiteral("#text") : node.name();
}

// The named part of an element that places no state picture of its own.
bool isNoState(const QString& name)
{
    for (const char* other : {"size", "pos", "fader", "tooltip", "#text"})
        if (same(name, other))
            return true;
    return false;
}

} // namespace

void MainWindow::LoadElementXML(const QString& text)
{
    mLoadedGrid = LoadedGrid();
    readElementXML(text);
    rememberLoadedGrid();
}

void MainWindow::rememberLoadedGrid()
{
    // What Apply compares the rows with: the grid as it stands for the selected text.
    AttrGridBox& grid = GetAttrGrid();
    mLoadedGrid = LoadedGrid();
    if (grid.LineCount() == 0)
        return;
    for (int i = 0; i < grid.LineCount(); ++i)
        mLoadedGrid.lines.push_back(std::make_shared<AttrGridLine>(*grid.GetLine(i)));
    mLoadedGrid.syntaxComment = grid.SyntaxComment;
    mLoadedGrid.selection = mSkinEditField->SelText();
    mLoadedGrid.type = grid.CellValue(QStringLiteral("Type.Type"), false);
}

void MainWindow::readElementXML(const QString& text)
{
    AttrGridBox& grid = GetAttrGrid();
    const auto fail = [this] { writeStatus(1, QStringLiteral("Invalid XML definition"), 0); };
    // Values go in as the skin writes them: a named colour stays a name, a number keeps its
    // form, so that applying the grid gives back what was loaded.
    const auto set = [&grid](const QString& name, const QString& value) {
        // The templates show a text's weight as a "bold" check box, which the writer reads.
        const int dot = static_cast<int>(name.lastIndexOf(QLatin1Char('.')));
        if (same(name.mid(dot + 1), "weight")) {
            grid.setCellValue(name.left(dot + 1) + QStringLiteral("Bold"), false,
                              same(value, "bold") ? QStringLiteral("True") : QStringLiteral("False"), true);
            return;
        }
        grid.setCellValue(name, false, value, true);
    };

    const bool generic = same(grid.CellValue(QStringLiteral("Type.Type"), false), "Generic");
    // Published skins hold bare ampersands ("R&B", "a & b"); those that start no reference are
    // read as the characters they are.
    const std::unique_ptr<XmlNode> root = XmlNode::parse(SkinTextFile::EscapeBareAmpersands(text));
    if (!root) {
        fail();
        return;
    }

    for (int i = 0; i < grid.LineCount(); ++i) {
        const AttrGridBox::LinePtr line = grid.GetLine(i);
        if (!line->isHeader || same(line->Name, "Type"))
            continue;
        for (const auto& [property, value] : grid.ValuesForHeader(line->Name, false))
            set(line->Name + QLatin1Char('.') + property, QString());
    }

    const XmlNode& element = *root;
    const QString elementName = element.name();
    const QList<XmlNode*> children = element.children();
    if (generic)
        set(QStringLiteral("Type.Type"), Strings::TitleCase(elementName));

    if (const AttrGridBox::LinePtr definitions = grid.GetLine(QStringLiteral("Definitions"))) {
        for (const XmlNode* child : children) {
            if (child->isComment())
                continue;
            const QString name = nodeName(*child);
            if (isNoState(name)) {
                if (same(name, "tooltip") && child->childCount() > 0)
                    set(QStringLiteral("tooltip"), child->child(0)->value());
                continue;
            }
            if (!generic) {
                set(QStringLiteral("Definitions.") + name, QStringLiteral("True"));
                continue;
            }
            definitions->Visible = true;
            grid.NewRow(name, Strings::TitleCase(name), true);
            const AttrGridBox::LinePtr added = grid.GetLine(grid.LineCount() - 1);
            added->Type = 2;
            added->Value = QStringLiteral("True");
        }
    }

    const auto& attributes = element.attributes();
    for (int i = 0; i < attributes.size(); ++i) {
        const QString& name = attributes.at(i).first;
        const QString& value = attributes.at(i).second;
        if (same(elementName, "visual") && same(name, "Type")) {
            set(QStringLiteral("Parameters.") + name, value);
        } else if (generic) {
            if (i == 0) {
                const AttrGridBox::LinePtr parameters = grid.GetLine(QStringLiteral("Parameters"));
                if (!parameters) {
                    fail();
                    return;
                }
                parameters->Visible = true;
            }
            if (const AttrGridBox::LinePtr param =
                    grid.GetLine(QStringLiteral("Parameters.param%1").arg(i + 1))) {
                param->Visible = true;
                param->Name = name;
                param->Caption = name;
                param->Value = value;
            }
        } else if (same(elementName, "Video") && same(name, "source")) {
            set(QStringLiteral("source"),
                same(value, "channel") ? element.attribute(QStringLiteral("chan")) : value);
        } else {
            set(name, value);
            // "chan" and "deck" name one thing in two skin versions: each fills both rows.
            const QString both = QStringLiteral("chandeck");
            const int at = static_cast<int>(both.indexOf(name, 0, Qt::CaseInsensitive));
            if (at >= 0)
                set(QString(both).remove(at, name.size()), value);
        }
    }

    if (same(elementName, "skin") && grid.GetLine(QStringLiteral("Skin"))) {
        // The skin's own header: rows shown only for some versions (the deck count) and the
        // copyright texts are filled too, so that a change of one header row writes the
        // others back as they were.
        for (const auto& [name, value] : attributes)
            set(QStringLiteral("Skin.") + name, value);
        for (const XmlNode* child : children)
            if (child->isElement() && (same(child->name(), "copyright") || same(child->name(), "copyright2")))
                set(child->name(), child->innerText());
    }

    if (same(elementName, "Browser")) {
        for (const auto& [name, value] : attributes)
            set(name, value);
        for (const XmlNode* child : children) {
            // Its place and size are the position rows, as for every type.
            const bool place = same(child->name(), "pos") || same(child->name(), "size");
            for (const auto& [name, value] : child->attributes())
                set((place ? QStringLiteral("Position") : child->name()) + QLatin1Char('.') + name, value);
        }
        return;
    }

    if (same(elementName, "Button")) {
        const AttrGridBox::LinePtr header = grid.GetLine(QStringLiteral("Button Text"));
        if (!header) {
            fail();
            return;
        }
        const bool wanted = text.contains(QLatin1String("<text"), Qt::CaseInsensitive);
        if (header->Visible != wanted) {
            header->Visible = wanted;
            grid.Reload();
        }
    } else if (generic) {
        // The position rows come from the element's own pos and size, as for every type.
        for (const XmlNode* child : children) {
            if (!child->isElement())
                continue;
            const bool pos = same(child->name(), "pos");
            if (!pos && !same(child->name(), "size"))
                continue;
            const QStringList names = pos ? QStringList{QStringLiteral("X"), QStringLiteral("Y")}
                                          : QStringList{QStringLiteral("Width"), QStringLiteral("Height")};
            for (const QString& name : names)
                if (child->hasAttribute(name.toLower()))
                    set(QStringLiteral("Position.") + name, child->attribute(name.toLower()));
        }
        grid.Reload();
        return;
    }

    // Rows the element's own attributes filled: a child's attribute of the same name (a text's
    // action, a state's deck) is the child's, not the element's.
    QStringList ownRows;
    for (const auto& attribute : attributes)
        ownRows.append(attribute.first.toLower());
    // The header of the row a bare name finds.
    const auto groupOf = [&grid](const QString& name) {
        QString header;
        for (int i = 0; i < grid.LineCount(); ++i) {
            const AttrGridBox::LinePtr line = grid.GetLine(i);
            if (line->isHeader)
                header = line->Name;
            else if (same(line->Name, name.toLatin1().constData()))
                return header;
        }
        return QString();
    };
    const QString textGroup = elementName + QStringLiteral(" Text");

    const auto boldText = [](const QString& weight) {
        return same(weight, "bold") ? QStringLiteral("True") : QStringLiteral("False");
    };
    for (const XmlNode* child : children) {
        if (!child->isElement())
            continue;
        const QString childName = child->name();
        const QString childGroup = elementName + QLatin1Char(' ') + childName;
        const bool isText = same(childName, "text") && grid.GetLine(textGroup);
        const bool ownGroup = !isText && child->childCount() == 0 && grid.GetLine(childGroup) &&
                              !same(elementName, "textzone") && !same(elementName, "rhythmzone");
        for (const auto& [name, value] : child->attributes()) {
            if (isText) {
                // A button's text: its rows are the text group's; "fontsize" is its size.
                if (same(name, "weight"))
                    set(textGroup + QStringLiteral(".Bold"), boldText(value));
                else if (same(name, "fontsize") || grid.GetLine(textGroup + QLatin1Char('.') + name))
                    set(textGroup + QLatin1Char('.') +
                            (same(name, "fontsize") ? QStringLiteral("size") : name),
                        value);
            } else if (ownGroup) {
                // A part with rows of its own (a slider's fader): its sizes are not the element's.
                if (grid.GetLine(childGroup + QLatin1Char('.') + name))
                    set(childGroup + QLatin1Char('.') + name, value);
                else if (!same(name, "width") && !same(name, "height") && !same(name, "x") &&
                         !same(name, "y"))
                    set(name, value);
            } else if (same(elementName, "textzone") && same(name, "weight")) {
                set(childName + QStringLiteral(".Bold"), boldText(value));
            } else if (same(elementName, "textzone") &&
                       childName.left(4).compare(QLatin1String("text"), Qt::CaseInsensitive) == 0) {
                set(childName + QLatin1Char('.') + name, value);
            } else if (same(elementName, "rhythmzone") &&
                       QStringLiteral("rhythm grid cue mask").contains(childName, Qt::CaseInsensitive)) {
                set(childName + QLatin1Char('.') + name, value);
            } else if (same(childName, "pos") && (same(name, "x") || same(name, "y"))) {
                set(name, value);
            } else if (same(childName, "size") && (same(name, "width") || same(name, "height"))) {
                set(name, value);
            } else if (same(childName, "text") && same(name, "width")) {
                set(elementName + QLatin1Char(' ') + childName + QStringLiteral(".width"), value);
            } else if (!same(name, "x") && !same(name, "y") && !same(name, "width") &&
                       !same(name, "height") && !ownRows.contains(name.toLower()) &&
                       !same(groupOf(name), textGroup.toLatin1().constData())) {
                // A state's other values (a colour of "on") are not the text's, nor the element's.
                set(name, value);
            }
        }
        if (child->childCount() == 0)
            continue;
        const QString group = elementName + QLatin1Char(' ') + childName;
        if (grid.GetLine(group)) {
            for (const auto& [name, value] : child->attributes())
                set(group + QLatin1Char('.') + name, value);
            for (const XmlNode* grandchild : child->children()) {
                if (!grandchild->isElement())
                    continue;
                const QString grandName = grandchild->name();
                bool isPart = false;
                for (const char* part : {"size", "pos", "text", "fader", "tooltip"})
                    isPart = isPart || same(grandName, part);
                if (!isPart)
                    set(group + QLatin1Char('.') + grandName, QStringLiteral("True"));
                for (const auto& [name, value] : grandchild->attributes()) {
                    if ((same(name, "x") || same(name, "y")) && !same(grandName, "pos"))
                        continue;
                    if (same(name, "weight"))
                        set(group + QStringLiteral(".Bold"), boldText(value));
                    else if (same(name, "width") && same(elementName, "rhythm"))
                        continue;
                    else
                        set(group + QLatin1Char('.') + name, value);
                }
            }
        } else if (same(elementName, "rhythmzone")) {
            for (const XmlNode* grandchild : child->children()) {
                if (!grandchild->isElement())
                    continue;
                if (same(grandchild->name(), "mask")) {
                    set(QStringLiteral("Cue.Mask"), QStringLiteral("True"));
                    continue;
                }
                for (const auto& [name, value] : grandchild->attributes())
                    set(childName + QLatin1Char('.') + name, value);
            }
        }
    }
}
