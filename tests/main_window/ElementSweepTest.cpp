// Every element of the corpus skins, selected in the main window as a user selects it (its lines,
// or the element alone where it shares a line), is shown and edited as one element: the grid
// shows its type and its own place, the canvas its rectangle where it has a place, an unchanged
// Apply writes no byte, and one changed value changes only that value's bytes. Every part of an
// element (a child, a state, all of an element's child lines) shows no rows and Apply writes
// nothing. The elements are told by the corpus' own plain reading (support/SkinCorpus.h), not by
// the program's.
#include "SkinWindowFixture.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "editor/UndoManager.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "skin/PictureSelection.h"
#include "support/ChangedSpan.h"
#include "support/SkinCorpus.h"

#include <QRegularExpression>

#include <iostream>

namespace {
namespace elementsweep {

using SkinCorpus::Node;

bool plainNumber(const std::optional<SkinCorpus::Attribute>& value)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    return value && digits.match(value->value).hasMatch();
}

class ElementSweep : public SkinWindowFixture, public ::testing::WithParamInterface<QString>
{
protected:
    void openCorpusSkin(const QString& skin)
    {
        original = openSweptSkin(skin);
        nodes = SkinCorpus::Read(original);
    }

    PanView& canvas() { return *window->Skin_Canvas(); }
    int undoSteps() { return editor().UndoMgr()->undoCount(); }
    int lineOf(int offset) const { return int(original.left(offset).count(QLatin1Char('\n'))) + 1; }

    // Selected as the mouse or Shift and the arrows select: through the editor's own selection.
    void selectSpan(int from, int to)
    {
        editor().selectRange(from, to - from);
        settle();
    }

    void fault(int offset, const QString& what, const QString& about)
    {
        faults << QStringLiteral("line %1 (%2): %3").arg(lineOf(offset)).arg(about, what);
    }

    // The text back as it was after a step that changed it; false when it cannot be.
    bool restore()
    {
        for (int i = 0; i < 4 && editor().Text() != original && editor().CanUndo(); ++i) {
            editor().Undo();
            settle();
        }
        return editor().Text() == original;
    }

    // The node is placed by an element or group around it that has a place of its own.
    bool insidePlacedHolder(int index) const
    {
        for (int p = nodes.at(index).parent; p >= 0; p = nodes.at(p).parent) {
            const SkinCorpus::Place place = SkinCorpus::OwnPlace(nodes, p);
            if (place.x || place.y)
                return true;
        }
        return false;
    }

    // The row to change and its new value: a plain number of the element's own place, else an
    // attribute of its start tag that a row shows as it stands.
    std::optional<std::pair<QString, SkinCorpus::Attribute>> rowToChange(int index)
    {
        const SkinCorpus::Place place = SkinCorpus::OwnPlace(nodes, index);
        const QList<std::pair<QString, std::optional<SkinCorpus::Attribute>>> own = {
            {QStringLiteral("Position.Width"), place.width},
            {QStringLiteral("Position.Height"), place.height},
            {QStringLiteral("Position.X"), place.x},
            {QStringLiteral("Position.Y"), place.y}};
        // A rhythm's place rows are its grids' and cues' places too: one of them changes several
        // values, as the rhythm's writer means it to.
        const bool rhythm = nodes.at(index).name.compare(QLatin1String("rhythm"), Qt::CaseInsensitive) == 0;
        for (const auto& [row, attribute] : own)
            if (plainNumber(attribute) && !rhythm)
                return std::make_pair(row, *attribute);
        static const QRegularExpression simple(QStringLiteral("^[a-z_]{2,}$"));
        for (const SkinCorpus::Attribute& attribute : nodes.at(index).attributes) {
            if (!simple.match(attribute.value).hasMatch())
                continue;
            for (int i = 0; i < grid().LineCount(); ++i) {
                const AttrGridBox::LinePtr line = grid().GetLine(i);
                if (line && !line->isHeader && line->Visible &&
                    line->Name.compare(attribute.name, Qt::CaseInsensitive) == 0 &&
                    line->Value == attribute.value && !line->FullName().startsWith(QLatin1String("Type.")))
                    return std::make_pair(line->FullName(), attribute);
            }
        }
        return std::nullopt;
    }

    void sweepElement(int index)
    {
        const Node& node = nodes.at(index);
        const QString about = QStringLiteral("<%1>").arg(node.name);
        const auto [from, to] = SkinCorpus::Selection(original, node);
        selectSpan(from, to);
        ++elements;

        const QString shownType = value(QStringLiteral("Type.Type"));
        if (!SkinCorpus::SameType(shownType, node.name)) {
            fault(node.start, QStringLiteral("the grid shows the type \"%1\"").arg(shownType), about);
            return;
        }
        const SkinCorpus::Place place = SkinCorpus::OwnPlace(nodes, index);
        const auto own = SkinCorpus::PlaceRows(place);
        for (const auto& [row, attribute] : own)
            if (attribute && value(row) != attribute->value)
                fault(node.start,
                      QStringLiteral("the grid's %1 shows \"%2\", the element's own is \"%3\"")
                          .arg(row, value(row), attribute->value),
                      about);
        if (place.x || place.y) {
            const std::shared_ptr<PictureSelection> shown = canvas().Selection();
            if (!canvas().Selected || !shown) {
                fault(node.start, QStringLiteral("the canvas shows no rectangle"), about);
            } else if (plainNumber(place.x) && plainNumber(place.y) && plainNumber(place.width) &&
                       plainNumber(place.height) && !insidePlacedHolder(index)) {
                if (shown->RealX() != place.x->value.toInt() || shown->RealY() != place.y->value.toInt() ||
                    std::abs(shown->Width()) != place.width->value.toInt() ||
                    std::abs(shown->Height()) != place.height->value.toInt())
                    fault(node.start,
                          QStringLiteral("the canvas shows %1, the element's own place is %2,%3 %4x%5")
                              .arg(shown->SelectionText(), place.x->value, place.y->value, place.width->value,
                                   place.height->value),
                          about);
            }
        }

        const int steps = undoSteps();
        apply();
        if (editor().Text() != original || undoSteps() != steps) {
            fault(node.start, QStringLiteral("an unchanged Apply changed the text"), about);
            ASSERT_TRUE(restore()) << "the text could not be given back";
            return;
        }

        const std::optional<std::pair<QString, SkinCorpus::Attribute>> change = rowToChange(index);
        if (!change)
            return;
        const SkinCorpus::Attribute& attribute = change->second;
        const QString typed = plainNumber(attribute) ? QString::number(attribute.value.toInt() + 1)
                                                     : attribute.value + QStringLiteral("_b");
        ++changes;
        type(change->first, typed);
        apply();
        QString wanted = original;
        wanted.replace(attribute.valueStart, attribute.value.size(), typed);
        if (editor().Text() != wanted) {
            const QString now = editor().Text();
            const int at = int(ChangedSpan::CommonStart(now, wanted));
            fault(
                node.start,
                QStringLiteral("%1 typed as \"%2\" gave \"%3\" where only the value was to change (line %4)")
                    .arg(change->first, typed, now.mid(at, 60).simplified())
                    .arg(lineOf(at)),
                about);
        }
        ASSERT_TRUE(restore()) << "the text could not be given back after line " << lineOf(node.start);
    }

    // X typed for an element that has none is written where the element keeps its place, and
    // nothing else changes: into its pos child, onto its start tag when that holds its place or
    // size and it has no pos or size child (after the tag's last value), else as a new pos child.
    void sweepNewX(int index)
    {
        const Node& node = nodes.at(index);
        const SkinCorpus::Place place = SkinCorpus::OwnPlace(nodes, index);
        if (place.x || node.name.compare(QLatin1String("rhythm"), Qt::CaseInsensitive) == 0)
            return;
        const QString about = QStringLiteral("<%1> without x").arg(node.name);
        const auto [from, to] = SkinCorpus::Selection(original, node);
        selectSpan(from, to);
        bool shown = false;
        for (int i = 0; i < grid().LineCount(); ++i) {
            const AttrGridBox::LinePtr line = grid().GetLine(i);
            shown = shown || (line && line->Visible && line->FullName() == QLatin1String("Position.X"));
        }
        if (!shown || !value(QStringLiteral("Position.X")).isEmpty())
            return;
        std::optional<int> pos;
        bool sizeChild = false;
        for (int i = index + 1; i < nodes.size() && nodes.at(i).start < node.end; ++i) {
            if (nodes.at(i).parent != index)
                continue;
            if (!pos && nodes.at(i).name.compare(QLatin1String("pos"), Qt::CaseInsensitive) == 0)
                pos = i;
            sizeChild =
                sizeChild || nodes.at(i).name.compare(QLatin1String("size"), Qt::CaseInsensitive) == 0;
        }
        const bool onTag = !pos && !sizeChild && (place.y || place.width || place.height);
        ++newPlaces;
        type(QStringLiteral("Position.X"), QStringLiteral("7"));
        apply();
        const QString now = editor().Text();
        // The tag the value goes into: after its last value's closing quote.
        const Node& holder = pos ? nodes.at(*pos) : node;
        QString wanted;
        if ((pos || onTag) && !holder.attributes.isEmpty()) {
            const SkinCorpus::Attribute& last = holder.attributes.last();
            wanted = original;
            wanted.insert(last.valueStart + last.value.size() + 1, QStringLiteral(" x=\"7\""));
        }
        if (!wanted.isNull() && now != wanted) {
            const int at = int(ChangedSpan::CommonStart(now, wanted));
            fault(node.start,
                  QStringLiteral("X typed as 7 gave \"%1\" where only x=\"7\" was to be added (line %2)")
                      .arg(now.mid(at, 60).simplified())
                      .arg(lineOf(at)),
                  about);
        } else if (wanted.isNull()) {
            // A new pos child: the text gains it, and nothing else but blanks.
            QString gained = now;
            gained.remove(QRegularExpression(QStringLiteral("\\s")));
            QString had = original;
            had.remove(QRegularExpression(QStringLiteral("\\s")));
            if (gained.size() - had.size() !=
                QStringLiteral("<posx=\"7\"/>").size() + (node.end == node.tagEnd ? node.name.size() + 2 : 0))
                fault(node.start, QStringLiteral("X typed as 7 gave more than a pos child"), about);
        }
        ASSERT_TRUE(restore()) << "the text could not be given back after line " << lineOf(node.start);
    }

    // A part of an element selected alone shows nothing, and Apply writes nothing.
    void sweepPart(int from, int to, const QString& about)
    {
        selectSpan(from, to);
        ++parts;
        const QStringList shown = SkinCorpus::ValuesShown(grid());
        if (!shown.isEmpty())
            fault(from, QStringLiteral("a part shows the rows ") + shown.join(QStringLiteral(", ")), about);
        const int steps = undoSteps();
        apply();
        if (editor().Text() != original || undoSteps() != steps) {
            fault(from, QStringLiteral("Apply on a part changed the text"), about);
            ASSERT_TRUE(restore()) << "the text could not be given back";
        }
    }

    // All the child lines of an element that holds no other element, selected together.
    void sweepChildLines(int index)
    {
        const Node& node = nodes.at(index);
        if (node.end == node.tagEnd)
            return;
        for (int i = index + 1; i < nodes.size() && nodes.at(i).start < node.end; ++i)
            if (SkinCorpus::IsElement(nodes, i))
                return;
        const qsizetype firstLine = original.indexOf(QLatin1Char('\n'), node.tagEnd - 1);
        const int endTag = int(original.lastIndexOf(QLatin1Char('<'), node.end - 1));
        const int lastLine = int(original.lastIndexOf(QLatin1Char('\n'), endTag - 1)) + 1;
        if (firstLine < 0 || firstLine + 1 >= lastLine ||
            !original.mid(node.tagEnd, firstLine - node.tagEnd).trimmed().isEmpty() ||
            !original.mid(lastLine, endTag - lastLine).trimmed().isEmpty())
            return;
        // Two lines at least: a single child's line is swept as that part.
        if (original.mid(int(firstLine) + 1, lastLine - int(firstLine) - 1).count(QLatin1Char('\n')) < 2)
            return;
        sweepPart(int(firstLine) + 1, lastLine, QStringLiteral("the child lines of <%1>").arg(node.name));
    }

    QString original;
    QList<Node> nodes;
    QStringList faults;
    int elements = 0;
    int parts = 0;
    int changes = 0;
    int newPlaces = 0;
};

TEST_P(ElementSweep, EveryElementIsEditedWholeAndEveryPartShowsNothing)
{
    openCorpusSkin(GetParam());
    ASSERT_GT(nodes.size(), 100) << "the corpus skin was not read";
    for (int i = 0; i < nodes.size(); ++i) {
        if (SkinCorpus::IsElement(nodes, i)) {
            sweepElement(i);
            if (HasFatalFailure())
                return;
            sweepNewX(i);
            if (HasFatalFailure())
                return;
            sweepChildLines(i);
        } else if (SkinCorpus::PartOf(nodes, i) >= 0) {
            const auto [from, to] = SkinCorpus::Selection(original, nodes.at(i));
            sweepPart(from, to,
                      QStringLiteral("<%1> of <%2>")
                          .arg(nodes.at(i).name, nodes.at(SkinCorpus::PartOf(nodes, i)).name));
        }
        if (HasFatalFailure())
            return;
    }
    std::cout << "  " << GetParam().toStdString() << ": " << elements << " elements (" << changes
              << " with a value changed, " << newPlaces << " given an x), " << parts << " parts, "
              << faults.size() << " faults\n";
    EXPECT_GT(elements, 50);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults in " << GetParam().toStdString() << ":\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Corpus, ElementSweep, ::testing::ValuesIn(SkinCorpus::Skins()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString name = info.param.section(QLatin1Char('/'), -1);
                             name.chop(4);
                             return name.toStdString();
                         });

} // namespace elementsweep
} // namespace

namespace {
namespace elementplaces {

class XWhereTheElementKeepsIt : public SkinWindowFixture
{
};

// X typed into the grid and applied, for each form an element keeps its place in: only the x
// value is written, where the element keeps it (its pos child, its start tag when that holds
// its place or its size, wrapped over lines or not); an element that keeps no place on its
// start tag gets a pos child, beside its size where it has one, else in front of its states.
TEST_F(XWhereTheElementKeepsIt, OnlyXIsWrittenWhereTheElementKeepsItsPlace)
{
    const struct
    {
        const char* form;
        const char* element;
        const char* applied;
    } cases[] = {
        {"its own pos child",
         "<button action=\"play\">\n    <pos x=\"10\" y=\"20\"/>\n    <size width=\"30\" height=\"40\"/>\n  "
         "</button>",
         "<button action=\"play\">\n    <pos x=\"7\" y=\"20\"/>\n    <size width=\"30\" height=\"40\"/>\n  "
         "</button>"},
        {"a pos child without x", "<button action=\"play\">\n    <pos y=\"20\"/>\n  </button>",
         "<button action=\"play\">\n    <pos y=\"20\" x=\"7\"/>\n  </button>"},
        {"y alone on the start tag", "<button y=\"20\" action=\"play\"/>",
         "<button y=\"20\" action=\"play\" x=\"7\"/>"},
        {"its place on the start tag",
         "<button action=\"play\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>",
         "<button action=\"play\" x=\"7\" y=\"20\" width=\"30\" height=\"40\"/>"},
        {"its size on the start tag",
         "<slider class=\"fader\" width=\"[WIDTH]\" height=\"[HEIGHT]\" action=\"volume\"/>",
         "<slider class=\"fader\" width=\"[WIDTH]\" height=\"[HEIGHT]\" action=\"volume\" x=\"7\"/>"},
        {"its size on a wrapped start tag",
         "<slider action=\"volume\"\n          width=\"40\" height=\"100\"/>",
         "<slider action=\"volume\"\n          width=\"40\" height=\"100\" x=\"7\"/>"},
        {"its size in a size child",
         "<button action=\"play\">\n    <size width=\"30\" height=\"40\"/>\n  </button>",
         "<button action=\"play\">\n    <size width=\"30\" height=\"40\"/>\n    <pos x=\"7\"/>\n  </button>"},
        {"bare", "<button action=\"play\"/>", "<button action=\"play\">\n    <pos x=\"7\"/>\n  </button>"},
        {"its states alone, no place",
         "<button action=\"play\">\n    <off x=\"0\" y=\"0\"/>\n    <over x=\"0\" y=\"30\"/>\n  </button>",
         "<button action=\"play\">\n    <pos x=\"7\"/>\n    <off x=\"0\" y=\"0\"/>\n    <over x=\"0\" "
         "y=\"30\"/>\n  "
         "</button>"},
        {"its size after its states",
         "<button action=\"play\">\n    <off x=\"0\" y=\"0\"/>\n    <size width=\"30\" height=\"40\"/>\n    "
         "<down x=\"0\" y=\"60\"/>\n  </button>",
         "<button action=\"play\">\n    <off x=\"0\" y=\"0\"/>\n    <size width=\"30\" height=\"40\"/>\n    "
         "<pos x=\"7\"/>\n    <down x=\"0\" y=\"60\"/>\n  </button>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const QString head =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<skin name=\"t\" version=\"700\" width=\"1280\" height=\"800\">\n  ");
        const QString tail = QStringLiteral(
            "\n  <button action=\"stop\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>\n</skin>\n");
        const QString path = docs(QStringLiteral("places.xml"));
        TestFolders::writeBytes(path, (head + QString::fromUtf8(c.element) + tail).toUtf8());
        writeSkinPicture(docs(QStringLiteral("places.png")), 1280, 800);
        MainWindow& w = open();
        w.OpenFile(path, true, false);
        const QString element = QString::fromUtf8(c.element);
        select(element.left(element.indexOf(QLatin1Char(' '), 3)));
        ASSERT_TRUE(value(QStringLiteral("Position.X")) != QStringLiteral("7"));
        type(QStringLiteral("Position.X"), QStringLiteral("7"));
        apply();
        EXPECT_EQ(editor().Text(), head + QString::fromUtf8(c.applied) + tail);
        window.reset();
    }
}

} // namespace elementplaces
} // namespace
