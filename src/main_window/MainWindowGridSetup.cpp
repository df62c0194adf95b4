// A freshly loaded template adapted to the open skin: its format version, its deck count,
// the browser fonts and colours of its header, and whether the element has a fixed attribute.
#include "main_window/MainWindow.h"

#include "document/SkinDocument.h"

#include "editor/CodeEditField.h"
#include "element/EditedElement.h"
#include "element/ElementKinds.h"
#include "grid/AttrGridBox.h"
#include "platform/Strings.h"
#include "skin/Module1.h"
#include "skin/SkinModule.h"

#include <algorithm>
#include <optional>

namespace {

// Adjusts the grid's lines once a template's contents have changed, so that the same template
// serves skins of different format versions. The row for Fixed is settled first, from the text
// selected in the skin editor, and then one branch is taken by template name. Lines are changed in
// place through shared pointers and shown by a reload, which most branches skip when nothing
// changed. The rhythmzone branch can lead back into the handler, so it holds a member flag while
// it adds rows.
bool versionSevenOrLater(const SkinDocument& document)
{
    return !document.SkinVersion.isEmpty() && document.VersionMajor() >= 7;
}

// Shows a hidden line; true when it was hidden.
bool reveal(AttrGridBox& grid, const QString& name)
{
    // A missing line and one already visible both return false, so callers reload only after a
    // real change.
    const AttrGridBox::LinePtr line = grid.GetLine(name);
    if (!line || line->Visible)
        return false;
    line->Visible = true;
    return true;
}

QString boolText(bool on)
{
    // The grid stores values as text, so the switches are written as these words.
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

void fillBrowserDefaults(AttrGridBox& grid)
{
    // Index 0 of the skin's arrays serves the text group, 1 the options and 2 the widgets. An
    // empty font cell marks a whole group as unset; once a font is there, the group's other cells
    // are left alone, even blank ones.
    auto set = [&grid](const QString& name, const QString& value) { grid.setCellValue(name, false, value); };
    auto colour = [](const QColor& c) { return Module1::Color_to_HTML(c); };
    if (grid.CellValue(QStringLiteral("text.font"), false).isEmpty()) {
        set(QStringLiteral("text.font"), SkinModule::B_Text_Font[0]);
        set(QStringLiteral("text.size"), QString::number(SkinModule::B_Text_Size[0]));
        set(QStringLiteral("text.bold"), boolText(SkinModule::B_Text_Weight[0]));
        set(QStringLiteral("text.color"), colour(SkinModule::B_Text_Color[0]));
        set(QStringLiteral("text.selected"), colour(SkinModule::B_Selected_Color[0]));
        set(QStringLiteral("text.stripes"), colour(SkinModule::B_Stripes_Color[0]));
    }
    if (grid.CellValue(QStringLiteral("options.font"), false).isEmpty()) {
        set(QStringLiteral("options.font"), SkinModule::B_Text_Font[1]);
        set(QStringLiteral("options.size"), QString::number(SkinModule::B_Text_Size[1]));
        set(QStringLiteral("options.bold"), boolText(SkinModule::B_Text_Weight[1]));
        set(QStringLiteral("options.color"), colour(SkinModule::B_Text_Color[1]));
        set(QStringLiteral("options.selected"), colour(SkinModule::B_Selected_Color[1]));
        set(QStringLiteral("options.over"), colour(SkinModule::B_Stripes_Color[1]));
    }
    if (grid.CellValue(QStringLiteral("widgets.font"), false).isEmpty()) {
        set(QStringLiteral("widgets.font"), SkinModule::B_Text_Font[2]);
        set(QStringLiteral("widgets.size"), QString::number(SkinModule::B_Text_Size[2]));
        set(QStringLiteral("widgets.bold"), boolText(SkinModule::B_Text_Weight[2]));
        // The order must match SkinModule::W_Colors, as name i receives colour i: color takes
        // entry 0 and trackcolor2 entry 7. A new name also needs a higher loop limit and a colour
        // at the same index.
        static const char* const names[] = {"color",       "facecolor",      "lightcolor",
                                            "shadowcolor", "highlightcolor", "darkshadowcolor",
                                            "trackcolor1", "trackcolor2"};
        for (int i = 0; i < 8; ++i)
            set(QStringLiteral("widgets.") + QLatin1String(names[i]),
                colour(SkinModule::W_Colors[static_cast<size_t>(i)]));
    }
}

// Whether the selection shows a fixed value of the element's own: anywhere in it, as the skins
// write Fixed onto an element's place, size and states; for a block of elements (a deck block, a
// panel, a group) only on its start tag and its own place, size and states, never on the
// elements it holds, which a Fixed of the block's own never reaches.
bool showsOwnFixed(const QString& selected, int start)
{
    // The leading space and the equals sign make this match an attribute, not the tail of a longer
    // name: notfixed= does not count, while FIXED= after a space does.
    const auto holds = [](QStringView text) {
        return text.contains(QLatin1String(" fixed="), Qt::CaseInsensitive);
    };
    // The cheap text search comes first, so a selection without the attribute is never parsed.
    if (!holds(selected))
        return false;
    const std::optional<EditedElement> element = EditedElement::FromSelection(selected, start);
    // Text that cannot be read as an element, or an element that holds no others, needs no closer
    // look: the match found above is enough.
    if (!element || !ElementKinds::HoldsElements(element->name()))
        return true;
    const ElementText::Node& node = element->node();
    const QString& text = element->text();
    // Subtracting node.start turns positions into offsets within the element's text: a node at 100
    // whose tag ends at 140 has its first 40 characters searched.
    if (holds(QStringView(text).left(node.tagEnd - node.start)))
        return true;
    // A child counts only if its name is a place or state and it does not stand as an element of
    // its own inside this parent; its whole text is then searched, nested tags included.
    return std::any_of(node.children.begin(), node.children.end(), [&](const ElementText::Node& child) {
        return ElementKinds::IsPlaceOrState(child.name) &&
               !ElementKinds::StandsAsElement({QStringView(u"skin"), QStringView(node.name)}, child.name) &&
               holds(QStringView(text).mid(child.start - node.start, child.end - child.start));
    });
}

} // namespace

void MainWindow::AttrGrid_ContentsChanged(const QString& name, const QString& /*comment*/)
{
    AttrGridBox& grid = GetAttrGrid();
    // This runs before the choice by name, so it applies to any template with a Fixed line. The
    // row follows the selection both ways, appearing and disappearing.
    if (const AttrGridBox::LinePtr fixed = grid.GetLine(QStringLiteral("Fixed"))) {
        const bool wanted = showsOwnFixed(mSkinEditField->SelText(), mSkinEditField->SelStart());
        if (fixed->Visible != wanted) {
            fixed->Visible = wanted;
            grid.Reload();
        }
    }

    if (Strings::EqualsCI(name, "Browser")) {
        if (versionSevenOrLater(document()) && reveal(grid, QStringLiteral("Unfocused")))
            grid.Reload();
        // The defaults fill only groups whose font is empty, so fonts given by the skin stay as
        // they are.
        if (document().BrowserInXML)
            fillBrowserDefaults(grid);
    } else if (Strings::EqualsCI(name, "rhythm")) {
        if (versionSevenOrLater(document()) && reveal(grid, QStringLiteral("Parameters")))
            grid.Reload();
    } else if (Strings::EqualsCI(name, "rhythmzone")) {
        // Adding the decks' rows reloads the grid and so comes back here; a template whose
        // count does not settle must not ask again and again.
        if (mRhythmZoneSetUp)
            return;
        // The template's syntax comment carries the number of decks it was built for: with 2 there
        // and 4 in the skin, rows for 4 are requested. Equal counts end the matter here.
        if (static_cast<int>(Strings::Val(grid.SyntaxComment)) != document().nbdecks) {
            // The flag must be up before the call below, since the nested visit happens inside it.
            // Reset lowers it again on leaving the block, also when an exception passes through,
            // so a later template can be set up.
            mRhythmZoneSetUp = true;
            struct Reset
            {
                bool& flag;
                ~Reset() { flag = false; }
            } reset{mRhythmZoneSetUp};
            AttrGridAddField(QStringLiteral("Rhythmzone"), QString::number(document().nbdecks));
        }
    } else if (Strings::EqualsCI(name, "pannel")) {
        if (const AttrGridBox::LinePtr visible = grid.GetLine(QStringLiteral("visible"))) {
            if (versionSevenOrLater(document())) {
                // From version 7 on, the cell offers the list that AttrGrid_LoadingValueList
                // builds for action_buttons, with completion while typing.
                visible->Type = 6;
                visible->dynamicList = true;
                visible->SpecialList = QStringLiteral("action_buttons");
                visible->AutoComplete = true;
            } else {
                visible->Type = 5;
                visible->dynamicList = false;
                visible->AutoComplete = false;
            }
            grid.Reload();
        }
    } else if (!document().SkinVersion.isEmpty()) {
        // Reloading waits until all lines are adjusted, so several changes cost one reload. A skin
        // without a version skips this branch and keeps the lines as the template set them.
        bool changed = false;
        const int major = document().VersionMajor();
        if (major < 6) {
            changed |= reveal(grid, QStringLiteral("Value"));
            // The same line is called Chan before version 6 and Deck from then on. Both directions
            // are handled, so a template may start with either name.
            if (const AttrGridBox::LinePtr deck = grid.GetLine(QStringLiteral("Deck"))) {
                deck->Name = QStringLiteral("Chan");
                changed = true;
            }
            if (const AttrGridBox::LinePtr tooltip = grid.GetLine(QStringLiteral("Tooltip"))) {
                tooltip->Visible = false;
                changed = true;
            }
        } else {
            if (const AttrGridBox::LinePtr value = grid.GetLine(QStringLiteral("Value"));
                value && value->Visible) {
                value->Visible = false;
                changed = true;
            }
            if (const AttrGridBox::LinePtr chan = grid.GetLine(QStringLiteral("Chan"))) {
                chan->Name = QStringLiteral("Deck");
                changed = true;
            }
            // The rename above must come first, so that a line that began as Chan is found here as
            // Deck too.
            if (major >= 7)
                if (const AttrGridBox::LinePtr deck = grid.GetLine(QStringLiteral("Deck")))
                    deck->Type = 6;
            if (const AttrGridBox::LinePtr tooltip = grid.GetLine(QStringLiteral("Tooltip"))) {
                tooltip->Visible = true;
                changed = true;
            }
        }
        if (changed)
            grid.Reload();
    }
}
