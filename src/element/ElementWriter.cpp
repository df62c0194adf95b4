// The element writer: a new element built from the property grid's rows, type by type.
// Every value is the row's raw text: an expression stays as the user typed it.
#include "element/ElementWriter.h"

#include "element/ElementKinds.h"
#include "element/ElementText.h"

#include "platform/Strings.h"
#include "platform/XmlNode.h"
#include "skin/Indent.h"
#include "skin/Module1.h"

#include <cmath>

namespace {
// The whole text of the editor convention: an ampersand stands bare there, as a changed value
// writes it, unless what follows it would read as a reference ("&lt;" typed as such); "<", ">"
// and quotes stay escaped, or the saved skin would not be XML and would not pass Check for Errors.
QString editorForm(const QString& text)
{
    // A bare ampersand is only put back when Encode leaves it bare too, so the text keeps the same
    // meaning when read again. "a &amp; b" becomes "a & b", while "&amp;lt;" stays, because "&lt;"
    // would turn into a less-than sign.
    static const QLatin1String entity("&amp;");
    QString out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(entity); at >= 0; at = text.indexOf(entity, from)) {
        out += text.mid(from, at - from);
        // The longest reference read is "&#x" with seven digits and ";".
        const QString bare = QLatin1Char('&') + text.mid(at + entity.size(), 12);
        out += ElementText::Encode(bare, QChar()).startsWith(entity) ? entity : QLatin1String("&");
        // Only the entity itself is stepped over. The characters looked at after it are not
        // consumed, so a second entity standing right behind the first is still found in the next
        // pass.
        from = at + entity.size();
    }
    return out + text.mid(from);
}

// From the first "facecolor" on, each attribute of the browser's widgets on a line of its own;
// blanks inside values stay.
QString browserLayout(const QString& text)
{
    // Without a facecolor there is nothing to lay out and the text goes back as it came. The
    // search is case-sensitive, which fits because AppendToNode writes attribute names in lower
    // case.
    const int start = static_cast<int>(text.indexOf(QLatin1String("facecolor")));
    if (start < 0)
        return text;
    QString out = text.left(start) + Module1::RC;
    // The scan starts at an attribute's name, outside any value, so the quote state begins as
    // false. Starting it inside a value would swap the two cases and break values apart at their
    // blanks.
    bool quoted = false;
    for (int i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        // The blank is replaced by the line break, not kept beside it. This goes on to the end of
        // the text, so unquoted blanks in tags behind the widgets would become breaks as well;
        // NewElementText therefore skips this layout once custom children are present.
        if (c == QLatin1Char(' ') && !quoted)
            out += Module1::RC;
        else
            out += c;
    }
    return out;
}

// The deck colour attributes ("chan1", "chan2_left" ...) each start a line; the deck attribute
// "chan" and longer names stay where they are.
QString rhythmZoneLayout(QString text)
{
    // Every "chan" gets a break first, and the loop below takes back the ones that should not have
    // it.
    text.replace(QLatin1String("chan"), Module1::RC + QStringLiteral("chan"));
    QStringList lines = text.split(Module1::RC);
    for (int i = static_cast<int>(lines.size()) - 1; i >= 1; --i) {
        const QString& line = lines.at(i);
        // Index 5 is the character after "chan" and one more. In chan1="..." it is the equals
        // sign, so that line keeps its break; in chan="1" it is the opening quote, and a longer
        // name has another character there, so both are joined again.
        if (line.startsWith(QLatin1String("chan")) && (line.size() < 6 || line.at(5) != QLatin1Char('='))) {
            // The line is a reference into the list, so it has to be appended before removeAt
            // takes it out.
            lines[i - 1] += line;
            lines.removeAt(i);
        }
    }
    return lines.join(Module1::RC);
}

// A ticked row holds the word "true". A row that may also say "yes", such as scroll, needs a
// second test beside this one.
bool isTrue(const QString& value)
{
    return Strings::EqualsCI(value, "true");
}

// Adds to an element what its type alone needs. Build makes the writer after size, pos and the
// common states are in place, and several methods count on that: some put a child before the first
// one, textzone writes on the first one. It keeps references to the grid and the element, so both
// must outlive it.
class TypeWriter
{
public:
    // The deck is the name of a row, not a deck's number: it is handed to from(), which reads the
    // value from that row and names the attribute after it.
    TypeWriter(const ElementValues& values, XmlNode& element, const QString& deck)
        : mGrid(values), mElement(element), mDeck(deck)
    {
    }

    QString cell(const QString& row) const { return mGrid.cell(row); }
    // With force the attribute is written even when the row is empty; without it an empty row
    // leaves no trace. The overload without a node writes on the element itself.
    void from(const QString& row, XmlNode& node, bool force = false)
    {
        ElementWriter::AppendToNode(mGrid, row, node, force);
    }
    void from(const QString& row, bool force = false) { from(row, mElement, force); }

    void panel()
    {
        from(QStringLiteral("id"), true);
        from(QStringLiteral("group"));
        from(QStringLiteral("visible"));
    }

    void generic()
    {
        // The header only supplies the names of the shown rows. Each value is read again through
        // its full row name, so that AppendToNode drops the group and skips the empty ones.
        for (const auto& [name, value] : mGrid.header(QStringLiteral("Parameters"), true))
            from(QStringLiteral("Parameters.") + name);
    }

    void visual()
    {
        const QString kind = cell(QStringLiteral("Parameters.type"));
        const bool custom = Strings::EqualsCI(kind, "custom");
        // Build leaves the Definitions of a visual to this loop. It also takes rows that are not
        // shown, where Build's own loop takes only the shown ones.
        for (const auto& [name, value] : mGrid.header(QStringLiteral("Definitions"), false)) {
            if (!isTrue(value))
                continue;
            XmlNode* state = mElement.appendElement(name.toLower());
            statePlace(mGrid, QStringLiteral("Definitions"), name, *state);
            if (custom && Strings::EqualsCI(name, "down")) {
                // The template's Nb and Nbx rows, which the loader fills from this child.
                from(QStringLiteral("nb"), *state, true);
                from(QStringLiteral("nbx"), *state, true);
            }
        }
        from(QStringLiteral("source"), true);
        from(QStringLiteral("factor"));
        from(QStringLiteral("Parameters.type"), true);
        from(mDeck);
        if (Strings::EqualsCI(kind, "linear")) {
            from(QStringLiteral("orientation"), true);
            from(QStringLiteral("direction"));
        }
    }

    void video()
    {
        const QString source = cell(QStringLiteral("source"));
        // A source that reads as a number is a channel: "2" gives source="channel" and chan="2",
        // while "master" gives source="master" and no chan. Blanks around the number are ignored
        // for the test but stay in the written value.
        bool number = false;
        source.trimmed().toDouble(&number);
        if (number && !source.trimmed().isEmpty()) {
            mElement.setAttribute(QStringLiteral("source"), QStringLiteral("channel"));
            // The video channel keeps its own name in every skin version.
            mElement.setAttribute(QStringLiteral("chan"), source);
        } else {
            mElement.setAttribute(QStringLiteral("source"), source);
        }
    }

    void textzone()
    {
        from(mDeck);
        if (isTrue(cell(QStringLiteral("resetcounter"))))
            from(QStringLiteral("resetcounter"));
        from(QStringLiteral("rightclick"));
        // The first child is the size element, which Build appends before anything else, so this
        // attribute ends up there and not on the text zone itself.
        if (isTrue(cell(QStringLiteral("geterrormessage"))) && mElement.childCount() > 0)
            from(QStringLiteral("geterrormessage"), *mElement.child(0));
        // The template's note gives the number of text fields. With 3 the children are text, text2
        // and text3; below 1 there are none.
        const int count = static_cast<int>(std::floor(Strings::Val(mGrid.syntaxComment())));
        for (int m = 1; m <= count; ++m) {
            const QString name = m == 1 ? QStringLiteral("text") : QStringLiteral("text%1").arg(m);
            XmlNode& text = *mElement.appendElement(name);
            // The fields' rows carry the child's name as their group: "text2.dx" is read for the
            // child text2 and becomes its attribute dx.
            const auto row = [&name](const char* part) {
                return name + QLatin1Char('.') + QLatin1String(part);
            };
            from(row("dx"), text);
            from(row("dy"), text);
            from(row("font"), text, true);
            from(row("size"), text, true);
            from(row("color"), text, true);
            from(row("align"), text);
            if (isTrue(cell(row("bold"))))
                text.setAttribute(QStringLiteral("weight"), QStringLiteral("bold"));
            // Two spellings of the row count as set, but the attribute is written in one form,
            // "yes". Any other value leaves it out.
            const QString scroll = cell(row("scroll"));
            if (isTrue(scroll) || Strings::EqualsCI(scroll, "yes"))
                text.setAttribute(QStringLiteral("scroll"), QStringLiteral("yes"));
            from(row("format"), text, true);
        }
    }

    void songpos()
    {
        from(mDeck, true);
        from(QStringLiteral("orientation"), true);
        from(QStringLiteral("rightclick"));
        from(QStringLiteral("waveform"));
        // Build passes over the Cues definition because its child is made here, with a size and a
        // place of its own. Without the tick nothing more is written.
        if (!isTrue(cell(QStringLiteral("Definitions.Cues"))))
            return;
        XmlNode& cues = *mElement.appendElement(QStringLiteral("cues"));
        XmlNode& size = *cues.appendElement(QStringLiteral("size"));
        from(QStringLiteral("SongPos Cues.width"), size, true);
        from(QStringLiteral("SongPos Cues.height"), size, true);
        // The cue marks' picture has a place of its own, never the song position's place.
        XmlNode& pos = *cues.appendElement(QStringLiteral("pos"));
        from(QStringLiteral("SongPos Cues.x"), pos, true);
        from(QStringLiteral("SongPos Cues.y"), pos, true);
        // This group also holds the width, height, x and y rows used above. They are passed over
        // because their values are not "true"; only ticked marks become children.
        for (const auto& [name, value] : mGrid.header(QStringLiteral("SongPos Cues"), true))
            if (isTrue(value))
                emptyPosition(*cues.appendElement(name.toLower()));
    }

    // nb is kept (even empty) beside a set nbx, so the pair stays readable.
    void nbRule(XmlNode& node)
    {
        // With nbx "10" and nb empty the node gets nb="" and nbx="10"; with nb "5" alone it gets
        // only nb="5"; with both empty it gets neither.
        from(QStringLiteral("nb"), node, !cell(QStringLiteral("nbx")).isEmpty());
        from(QStringLiteral("nbx"), node);
    }

    void slider()
    {
        from(QStringLiteral("action"), true);
        from(mDeck);
        for (const char* name : {"value", "rightclick", "dblclick", "leftclick"})
            from(QLatin1String(name));
        const QString orientation = cell(QStringLiteral("Parameters.Orientation"));
        // Set directly instead of through from(), so the attribute is there even when the row is
        // empty.
        mElement.setAttribute(QStringLiteral("orientation"), orientation);
        const bool round = Strings::EqualsCI(orientation, "round");
        // Without an orientation the fader's rows are shown all the same: what the user typed
        // into them is a straight fader's.
        const bool typedFader = orientation.trimmed().isEmpty() && faderTyped();
        // "al" is the part that "horizontal" and "vertical" share, so one test covers both
        // straight forms. "circle" does not contain it and has its own branch below; any other
        // orientation gets no fader child.
        if (orientation.contains(QLatin1String("al"), Qt::CaseInsensitive) || round || typedFader) {
            from(QStringLiteral("direction"));
            XmlNode& fader = *mElement.appendElement(QStringLiteral("fader"));
            XmlNode& size = *fader.appendElement(QStringLiteral("size"));
            from(QStringLiteral("Slider Fader.width"), size, true);
            from(QStringLiteral("Slider Fader.height"), size, true);
            XmlNode& pos = *fader.appendElement(QStringLiteral("pos"));
            from(QStringLiteral("Slider Fader.x"), pos, true);
            from(QStringLiteral("Slider Fader.y"), pos, true);
            if (round)
                nbRule(pos);
            // The group's size and place rows come through this loop too and drop out because they
            // are not "true". What remains are the ticked states.
            for (const auto& [name, value] : mGrid.header(QStringLiteral("Slider Fader"), true)) {
                if (!isTrue(value))
                    continue;
                XmlNode& state = *fader.appendElement(name.toLower());
                statePlace(mGrid, QStringLiteral("Slider Fader"), name, state);
                // shapeOf must stay first in this condition: besides answering, it writes the
                // shape's empty attributes, which every state needs whatever the orientation. The
                // nb pair then goes only to a round slider's states that have no shape and are not
                // the mask.
                if (!shapeOf(state, name) && !Strings::EqualsCI(name, "mask") && round)
                    nbRule(state);
            }
            if (round)
                for (const char* name : {"move", "sensibility", "anglemin", "anglemax", "sectsize"})
                    from(QLatin1String(name), fader);
        } else if (Strings::EqualsCI(orientation, "circle")) {
            // The fader's place in the picture: its own rows, never the slider's place.
            XmlNode& fader = *mElement.appendElement(QStringLiteral("fader"));
            // A circle's place stands on the fader itself, not in a pos child as in the branch
            // above. The direction goes on the fader too, where the other forms have it on the
            // slider.
            from(QStringLiteral("Slider Fader.x"), fader, true);
            from(QStringLiteral("Slider Fader.y"), fader, true);
            from(QStringLiteral("sensibility"), fader);
            from(QStringLiteral("anglemin"), fader, true);
            from(QStringLiteral("anglemax"), fader, true);
            from(QStringLiteral("sectsize"), fader);
            from(QStringLiteral("direction"), fader);
        }
        from(QStringLiteral("relative"));
    }

    // A value in one of the fader's shown rows: its place, its size or a state ticked.
    bool faderTyped() const
    {
        // Blanks alone do not count as typed, so a cell holding only a space does not bring a
        // fader into the element.
        for (const char* name : {"width", "height", "x", "y"})
            if (!cell(QStringLiteral("Slider Fader.") + QLatin1String(name)).trimmed().isEmpty())
                return true;
        for (const auto& [name, value] : mGrid.header(QStringLiteral("Slider Fader"), true))
            if (isTrue(value))
                return true;
        return false;
    }

    void scratchwave()
    {
        from(mDeck, true);
        for (const char* name : {"orientation", "direction", "length"})
            from(QLatin1String(name));
    }

    void scratch()
    {
        from(mDeck, true);
        from(QStringLiteral("factor"));
    }

    // The cue counterpart of the text zone's fields. Nothing is forced here, so with empty rows
    // the text child stays without attributes.
    void cueText(XmlNode& text, const QString& group)
    {
        const auto row = [&group](const char* part) {
            return group + QLatin1Char('.') + QLatin1String(part);
        };
        from(row("dx"), text);
        from(row("dy"), text);
        from(row("font"), text);
        if (isTrue(cell(row("bold"))))
            text.setAttribute(QStringLiteral("weight"), QStringLiteral("bold"));
        from(row("size"), text);
        from(row("color"), text);
    }

    void rhythmzone()
    {
        from(QStringLiteral("mirror"));
        from(QStringLiteral("upsidedown"));
        XmlNode& colors = *mElement.appendElement(QStringLiteral("colors"));
        // Only colours that have a value are written; an empty row would otherwise leave an empty
        // colour attribute.
        for (const auto& [name, value] : mGrid.header(QStringLiteral("Colors"), true))
            if (!value.isEmpty())
                colors.setAttribute(name.toLower(), value);
        XmlNode& mask = *mElement.appendElement(QStringLiteral("mask"));
        from(QStringLiteral("Mask.X"), mask, true);
        from(QStringLiteral("Mask.Y"), mask, true);
        XmlNode& rhythm = *mElement.appendElement(QStringLiteral("rhythm"));
        from(QStringLiteral("Rhythm.Y"), rhythm, true);
        from(QStringLiteral("Rhythm.Height"), rhythm, true);
        XmlNode& grid = *mElement.appendElement(QStringLiteral("grid"));
        from(QStringLiteral("Grid.Height"), grid);
        from(QStringLiteral("Grid.Width"), grid);
        from(QStringLiteral("Grid.MainWidth"), grid);
        XmlNode& gridPos = *grid.appendElement(QStringLiteral("pos"));
        // Of the shown Grid rows only those whose name starts with y belong to the place; Height,
        // Width and MainWidth were written on the grid above. A y row is kept even when it is
        // empty.
        for (const auto& [name, value] : mGrid.header(QStringLiteral("Grid"), true))
            if (name.startsWith(QLatin1Char('y'), Qt::CaseInsensitive))
                gridPos.setAttribute(name.toLower(), value);
        XmlNode& cue = *mElement.appendElement(QStringLiteral("cue"));
        from(QStringLiteral("cue.y"), cue, true);
        from(QStringLiteral("cue.height"), cue, true);
        if (isTrue(cell(QStringLiteral("Cue.Mask"))))
            emptyRectangle(*cue.appendElement(QStringLiteral("mask")));
        cueText(*cue.appendElement(QStringLiteral("text")), QStringLiteral("Cue"));
    }

    void rhythm()
    {
        // Each grid takes its width and x from the element's own rows, and its height from its
        // group. The attributes Width and MainWidth come from the group as well, but stand on the
        // grid node and not in its size.
        for (const char* number : {"1", "2"}) {
            const QString group = QStringLiteral("Rhythm Grid") + QLatin1String(number);
            XmlNode& grid = *mElement.appendElement(QStringLiteral("grid") + QLatin1String(number));
            from(group + QStringLiteral(".Width"), grid);
            from(group + QStringLiteral(".MainWidth"), grid);
            XmlNode& size = *grid.appendElement(QStringLiteral("size"));
            from(QStringLiteral("width"), size, true);
            from(group + QStringLiteral(".height"), size, true);
            XmlNode& pos = *grid.appendElement(QStringLiteral("pos"));
            from(QStringLiteral("x"), pos, true);
            // No row is read for a grid's y, so the attribute is left empty like the places of the
            // two active states.
            pos.setAttribute(QStringLiteral("y"), QString());
            emptyPosition(*grid.appendElement(QStringLiteral("active1")));
            emptyPosition(*grid.appendElement(QStringLiteral("active2")));
        }
        for (const char* number : {"1", "2"}) {
            const QString group = QStringLiteral("Rhythm Cue") + QLatin1String(number);
            XmlNode& cue = *mElement.appendElement(QStringLiteral("cue") + QLatin1String(number));
            XmlNode& size = *cue.appendElement(QStringLiteral("size"));
            // Size and place of both cues are the element's own rows, so the two start out alike.
            // Only the mask and the text come from the cue's group.
            from(QStringLiteral("width"), size, true);
            from(QStringLiteral("height"), size, true);
            XmlNode& pos = *cue.appendElement(QStringLiteral("pos"));
            from(QStringLiteral("x"), pos, true);
            from(QStringLiteral("y"), pos, true);
            emptyPosition(*cue.appendElement(QStringLiteral("down")));
            if (isTrue(cell(group + QStringLiteral(".Mask"))))
                emptyRectangle(*cue.appendElement(QStringLiteral("mask")));
            cueText(*cue.appendElement(QStringLiteral("text")), group);
        }
    }

    // The text child of buttons and multi-buttons; its width row sits in the type's own text
    // group ("Button Text", "multibutton Text"), where the loader puts it.
    void buttonText(const QString& type)
    {
        // Build skips the Text definition unless the template is generic, so this is where the
        // child is made and it does not appear twice.
        if (!isTrue(cell(QStringLiteral("Definitions.Text"))))
            return;
        XmlNode& text = *mElement.appendElement(QStringLiteral("text"));
        from(QStringLiteral("dx"), text);
        from(QStringLiteral("dy"), text);
        from(type + QStringLiteral(" Text.width"), text);
        from(QStringLiteral("font"), text, true);
        from(QStringLiteral("size"), text, true);
        from(QStringLiteral("color"), text, true);
        from(QStringLiteral("align"), text);
        if (isTrue(cell(QStringLiteral("bold"))))
            text.setAttribute(QStringLiteral("weight"), QStringLiteral("bold"));
        from(QStringLiteral("format"), text, true);
        const QString scroll = cell(QStringLiteral("scroll"));
        if (isTrue(scroll) || Strings::EqualsCI(scroll, "yes"))
            text.setAttribute(QStringLiteral("scroll"), QStringLiteral("yes"));
        // The plain "text" row is the Text box of the definitions.
        from(type + QStringLiteral(" Text.text"), text);
    }

    void button()
    {
        QString action = cell(QStringLiteral("Action"));
        // An action that already names its deck is left as typed. Otherwise the deck row is put in
        // front: action "play" with deck "2" becomes "deck 2 play". An empty deck row adds
        // nothing.
        if (!action.left(4).startsWith(QLatin1String("deck"), Qt::CaseInsensitive)) {
            const QString deck = cell(QStringLiteral("deck"));
            if (!deck.isEmpty())
                action = QStringLiteral("deck ") + deck + QLatin1Char(' ') + action;
        }
        mElement.setAttribute(QStringLiteral("action"), action);
        from(QStringLiteral("chan"));
        for (const char* name : {"value", "rightclick", "dblclick", "leftclick"})
            from(QLatin1String(name));
        const QString tooltip = cell(QStringLiteral("Tooltip"));
        if (!tooltip.isEmpty()) {
            // The tooltip goes before the size element, as the first child. Its words are a text
            // node inside it, not an attribute.
            XmlNode* first = mElement.childCount() > 0 ? mElement.child(0) : nullptr;
            XmlNode* node = mElement.insertBefore(XmlNode::element(QStringLiteral("tooltip")), first);
            node->appendChild(XmlNode::text(tooltip));
        }
        buttonText(QStringLiteral("Button"));
    }

    void multibutton()
    {
        from(QStringLiteral("id"), true);
        XmlNode* first = mElement.childCount() > 0 ? mElement.child(0) : nullptr;
        // The choice must come before size and the states, so it is inserted and not appended. It
        // carries the action and the mouse attributes that a plain button has on the element
        // itself; one choice is built from the rows.
        XmlNode& choice = *mElement.insertBefore(XmlNode::element(QStringLiteral("choice")), first);
        from(QStringLiteral("name"), choice, true);
        from(QStringLiteral("action"), choice, true);
        from(mDeck, choice);
        for (const char* name : {"value", "rightclick", "dblclick", "leftclick"})
            from(QLatin1String(name), choice);
        buttonText(QStringLiteral("multibutton"));
    }

    void browser()
    {
        for (const char* part : {"text", "options", "widgets"}) {
            const QString group = QLatin1String(part);
            XmlNode& child = *mElement.appendElement(group);
            const auto row = [&group](const char* name) {
                return group + QLatin1Char('.') + QLatin1String(name);
            };
            from(row("font"), child, true);
            from(row("size"), child, true);
            if (isTrue(cell(row("bold"))))
                child.setAttribute(QStringLiteral("weight"), QStringLiteral("bold"));
            from(row("color"), child, true);
            if (Strings::EqualsCI(group, "text")) {
                from(row("selected"), child);
                from(row("stripes"), child);
                if (cell(QStringLiteral("unfocused"))
                        .compare(QLatin1String("#000000"), Qt::CaseInsensitive) != 0)
                    from(row("unfocused"), child);
            } else if (Strings::EqualsCI(group, "options")) {
                from(row("selected"), child);
                from(row("over"), child);
            } else {
                // facecolor has to stay the first of these names: browserLayout starts breaking
                // lines at it, and an attribute written before it would remain on the tag's line.
                for (const char* name : {"facecolor", "lightcolor", "shadowcolor", "highlightcolor",
                                         "darkshadowcolor", "trackcolor1", "trackcolor2"})
                    from(row(name), child);
            }
        }
        // Either of these children puts "custom" into the text, and NewElementText then leaves out
        // the browser's line layout and the indentation.
        if (isTrue(cell(QStringLiteral("CustomIcons"))))
            emptyPosition(*mElement.appendElement(QStringLiteral("customicons")));
        if (isTrue(cell(QStringLiteral("CustomButtons"))))
            emptyPosition(*mElement.appendElement(QStringLiteral("custombuttons")));
    }

    void dropzone() { from(mDeck, true); }

    static void emptyPosition(XmlNode& node)
    {
        node.setAttribute(QStringLiteral("x"), QString());
        node.setAttribute(QStringLiteral("y"), QString());
    }

    // A state's place in the picture, from its own rows ("Over X", "Over Y") where the
    // template has them; empty otherwise, for the merge to complete.
    static void statePlace(const ElementValues& grid, const QString& group, const QString& name,
                           XmlNode& node)
    {
        // Both attributes are set empty first and overwritten below only where the template has a
        // row, so x and y exist in either case.
        emptyPosition(node);
        for (const char* axis : {"X", "Y"}) {
            // For the state Over in Definitions the row is "Definitions.Over X". AppendToNode
            // would make "over x" of that name, so the attribute is set here by its axis alone.
            const QString row = group + QLatin1Char('.') + name + QLatin1Char(' ') + QLatin1String(axis);
            if (grid.hasRow(row))
                node.setAttribute(QLatin1String(axis).toString().toLower(), grid.cell(row));
        }
    }

    static void emptyRectangle(XmlNode& node)
    {
        emptyPosition(node);
        node.setAttribute(QStringLiteral("width"), QString());
        node.setAttribute(QStringLiteral("height"), QString());
    }

    // The shape a state's name gives it; false when the name names none.
    static bool shapeOf(XmlNode& state, const QString& name)
    {
        // The name only has to contain the word, in any case. Circle is tested first, so a name
        // with both words gets a radius and no width or height.
        if (name.contains(QLatin1String("circle"), Qt::CaseInsensitive)) {
            state.setAttribute(QStringLiteral("r"), QString());
            return true;
        }
        if (name.contains(QLatin1String("rect"), Qt::CaseInsensitive)) {
            state.setAttribute(QStringLiteral("width"), QString());
            state.setAttribute(QStringLiteral("height"), QString());
            return true;
        }
        return false;
    }

private:
    const ElementValues& mGrid;
    XmlNode& mElement;
    QString mDeck;
};

} // namespace

// The one place where a row becomes an attribute. The value is copied unchanged, so an expression
// survives; the attribute's name is the row's name without its group, in lower case.
void ElementWriter::AppendToNode(const ElementValues& values, const QString& row, XmlNode& node, bool force)
{
    const QString value = values.cell(row);
    if (value.isEmpty() && !force)
        return;
    QString name = row;
    // "Slider Fader.width" gives width and "Grid.MainWidth" gives mainwidth. A second dot ends the
    // name, so "Parameters.a.b" would give a. A row without a dot is used whole.
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        name = name.mid(dot + 1);
        const int second = name.indexOf(QLatin1Char('.'));
        if (second >= 0)
            name.truncate(second);
    }
    node.setAttribute(name.toLower(), value);
}

// Builds in a fixed order: the attributes all types may have, then size and pos, then the ticked
// states, and last what the type adds. The caller owns the returned tree, and the grid is only
// read.
std::unique_ptr<XmlNode> ElementWriter::Build(const ElementValues& grid, const QString& deck)
{
    QString type = grid.cell(QStringLiteral("Type.Type")).toLower();
    if (type.isEmpty())
        type = QStringLiteral("Button");
    const bool generic = grid.syntaxComment() == QLatin1String("Generic");

    std::unique_ptr<XmlNode> root = XmlNode::element(type);
    XmlNode& element = *root;
    AppendToNode(grid, QStringLiteral("pannel"), element, false);
    AppendToNode(grid, QStringLiteral("os"), element, false);
    // size has to remain the first child at this stage, because textzone writes on child 0. Width,
    // height, x and y are forced and appear even when empty, while fixed appears only when set.
    XmlNode& size = *element.appendElement(QStringLiteral("size"));
    AppendToNode(grid, QStringLiteral("width"), size, true);
    AppendToNode(grid, QStringLiteral("height"), size, true);
    AppendToNode(grid, QStringLiteral("fixed"), size, false);
    XmlNode& pos = *element.appendElement(QStringLiteral("pos"));
    AppendToNode(grid, QStringLiteral("x"), pos, true);
    AppendToNode(grid, QStringLiteral("y"), pos, true);
    AppendToNode(grid, QStringLiteral("fixed"), pos, false);

    if (!Strings::EqualsCI(type, "visual")) {
        for (const auto& [name, value] : grid.header(QStringLiteral("Definitions"), true)) {
            // These children are made elsewhere: text by buttonText or textzone, cues by songpos.
            // Making them here too would give the element two of each. A generic template has no
            // such method, so its text is added here.
            if (!isTrue(value) || (Strings::EqualsCI(name, "text") && !generic) ||
                Strings::EqualsCI(name, "cues"))
                continue;
            XmlNode& state = *element.appendElement(name.toLower());
            // A generic template's text child stays bare, without the place and shape the other
            // states get.
            if (Strings::EqualsCI(name, "text"))
                continue;
            TypeWriter::statePlace(grid, QStringLiteral("Definitions"), name, state);
            // Fixed belongs to the element's own states, never to an element it holds (a deck
            // block's buttons, shown as its parts).
            if (!ElementKinds::StandsAsElement({QStringView(u"skin"), QStringView(type)}, name))
                AppendToNode(grid, QStringLiteral("fixed"), state, false);
            // The answer is not needed here; the call is made for the empty shape attributes it
            // writes.
            TypeWriter::shapeOf(state, name);
        }
    }

    TypeWriter writer(grid, element, deck);
    // The choice goes by the type's name, whatever its case. A name that is not listed gets its
    // shown Parameters rows as attributes, so a new type works in that way until it has a branch
    // of its own.
    if (Strings::EqualsCI(type, "Browser"))
        writer.browser();
    else if (Strings::EqualsCI(type, "Button"))
        writer.button();
    else if (Strings::EqualsCI(type, "Dropzone"))
        writer.dropzone();
    else if (Strings::EqualsCI(type, "Logo")) {
        // A logo is its position and size alone.
    } else if (Strings::EqualsCI(type, "Multibutton"))
        writer.multibutton();
    else if (Strings::EqualsCI(type, "Pannel") || Strings::EqualsCI(type, "Panel"))
        writer.panel();
    else if (Strings::EqualsCI(type, "Rhythm"))
        writer.rhythm();
    else if (Strings::EqualsCI(type, "RhythmZone"))
        writer.rhythmzone();
    else if (Strings::EqualsCI(type, "Scratch"))
        writer.scratch();
    else if (Strings::EqualsCI(type, "Scratchwave"))
        writer.scratchwave();
    else if (Strings::EqualsCI(type, "Slider"))
        writer.slider();
    else if (Strings::EqualsCI(type, "Songpos"))
        writer.songpos();
    else if (Strings::EqualsCI(type, "Textzone"))
        writer.textzone();
    else if (Strings::EqualsCI(type, "Video"))
        writer.video();
    else if (Strings::EqualsCI(type, "Visual"))
        writer.visual();
    else
        writer.generic();
    return root;
}

QString ElementWriter::NewElementText(const XmlNode& node)
{
    // The later steps expect text without line breaks between the tags; those are put in below.
    QString text = node.toString(-1);
    if (text.isEmpty())
        return text;
    // Breaks come only where two tags touch, so a child holding words, such as
    // <tooltip>Play</tooltip>, stays on one line.
    text.replace(QLatin1String("><"), QLatin1Char('>') + Module1::RC + QLatin1Char('<'));
    const QString name = node.name();
    if (Strings::EqualsCI(name, "Browser")) {
        // The layout runs before FixIndention, so that the lines it adds are indented with the
        // rest. The same order holds for the rhythm zone.
        if (!text.contains(QLatin1String("custom")))
            text = Indent::FixIndention(browserLayout(text));
    } else if (Strings::EqualsCI(name, "Rhythmzone")) {
        text = Indent::FixIndention(rhythmZoneLayout(text));
    } else {
        text = Indent::FixIndention(text);
    }
    // This comes last because its result may hold bare ampersands, which strict XML does not
    // allow; anything that needs well-formed text has to run before it.
    text = editorForm(text);

    return text;
}
