// The grid's XML definition: the document with its name, comment, buttons, colour set,
// contents and style, and the header and param elements of its lines.
#include "grid/AttrGridBox.h"

#include "grid/AttrGridDefinitionText.h"
#include "platform/Strings.h"
#include "platform/XmlNode.h"

#include <QXmlStreamReader>

#include <deque>
#include <memory>
#include <optional>

using AttrGridDefinitionText::FirstChildValue;
using AttrGridDefinitionText::IsElement;
using AttrGridDefinitionText::WholeNumber;

namespace {

// Stands in for a version that reads as zero, and is the highest version that loads without a
// message in LastError. Both sides of the comparison are floats, so a text version of 1.6 compares
// equal to it. toXML writes its version as a separate literal, so a change of format has to touch
// both places.
constexpr float FormatVersion = 1.6f;
// These two must agree with the numbers GetType returns for "Multiline" and "NumericUpDown".
constexpr int MultilineType = 4;
constexpr int NumericUpDownType = 12;

// A comment or processing instruction before the root element makes it the document's first
// node, and then the document is no grid definition.
bool startsWithOtherNode(const QString& text)
{
    // Reads tokens only as far as the root's start tag. The XML declaration arrives as
    // StartDocument, not as a processing instruction, so it passes through the default case, as
    // does a DOCTYPE.
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            return true;
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
    return false;
}

// The definitions read lately, each with its text. At every selection of an element the main
// window writes the grid back into its type's definition and loads a definition again: mostly
// one the grid was given before (a type's rows as they were left). Reading the XML is the larger
// part of loading a definition. A tree read is never changed: it is shared as it was read.
std::shared_ptr<const XmlNode> readDefinition(const QString& text)
{
    struct Read
    {
        QString text;
        std::shared_ptr<const XmlNode> root;
    };
    // The deque is ordered by last use, newest in front, and holds at most eight texts. Being
    // thread_local, it needs no lock, and each thread has its own list.
    constexpr std::size_t kKept = 8;
    thread_local std::deque<Read> recent;
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if (it->text == text) {
            // The entry is moved out before the erase, which would destroy it, and then put in
            // front. Both changes invalidate the iterator, so the function must return here rather
            // than go on with the loop.
            Read found = std::move(*it);
            recent.erase(it);
            recent.push_front(std::move(found));
            return recent.front().root;
        }
    }
    // A text that fails to parse is not remembered, so giving it again parses it again.
    std::shared_ptr<const XmlNode> root = XmlNode::parse(text);
    if (!root)
        return nullptr;
    recent.push_front({text, root});
    // Dropping the entry used longest ago releases only the list's share of the tree; a load still
    // working on it keeps it alive through its own pointer.
    if (recent.size() > kKept)
        recent.pop_back();
    return root;
}

} // namespace

// Returns false for unreadable XML, a foreign root or an exception. The first two are found before
// anything but the row height and LastError is touched, so the grid keeps its lines; an exception
// can leave the lines read so far. A version that is too new only adds a message, and the load
// goes on.
bool AttrGridBox::LoadFromXML(const QString& text, bool keepValues, bool valuesAsDefaults)
{
    mRowHeight = 0;
    // An empty text counts as success and empties the grid, although it also leaves a message. The
    // name, comment, buttons and colour set of the last definition stay.
    if (text.isEmpty()) {
        DeleteAllRows();
        Lines.clear();
        LastError.append(QStringLiteral("Empty XML"));
        return true;
    }

    // This pointer must live through the whole load: an event handler called below may load other
    // definitions and push this tree out of the recent list.
    const std::shared_ptr<const XmlNode> root = readDefinition(text);
    if (!root) {
        LastError.append(QStringLiteral("Error in XML"));
        return false;
    }
    if (root->name().compare(QLatin1String("AttrGridBox"), Qt::CaseInsensitive) != 0 ||
        startsWithOtherNode(text)) {
        LastError.append(QStringLiteral("Not a valid AttrGridBox definition"));
        return false;
    }

    // Together these tell the catch block whether the rows still mirror the previous lines: that
    // is so once the lines were cleared and until LoadRows has finished.
    bool linesReplaced = false;
    bool rowsBuilt = false;
    try {
        SyntaxName.clear();
        SyntaxComment.clear();
        // A definition with lines brings its own buttons. One without keeps the buttons the
        // current lines' headers use, and adds its own to them.
        if (text.contains(QLatin1String("contents"), Qt::CaseInsensitive))
            CustomButtons.clear();

        const float version = static_cast<float>(Strings::Val(root->attribute(QStringLiteral("version"))));
        DataVersion = version == 0.0f ? FormatVersion : version;
        if (version > FormatVersion)
            LastError.append(QStringLiteral("Version of XML is greater than AttrGridBox version"));

        bool hadContents = false;
        // Elements take effect in the order they are written, and a second contents element would
        // replace the lines of the first.
        for (int i = 0; i < root->childCount(); ++i) {
            const XmlNode* node = root->child(i);
            if (IsElement(node, "button")) {
                const int id = WholeNumber(node->attribute(QStringLiteral("id")));
                // Headers name their button by its ID, so a button read again replaces the one
                // with its ID instead of standing beside it.
                std::erase_if(CustomButtons, [id](const AttrGridButton& b) { return b.ID == id; });
                CreateButton(node->attribute(QStringLiteral("text")), id);
            } else if (IsElement(node, "comment")) {
                if (node->childCount() > 0)
                    SyntaxComment = FirstChildValue(*node);
            } else if (IsElement(node, "name")) {
                if (node->childCount() > 0)
                    SyntaxName = FirstChildValue(*node);
            } else if (IsElement(node, "Style")) {
                ParseStyle(*node);
            } else if (IsElement(node, "ColorSet")) {
                LoadColorSet(*node);
            } else if (IsElement(node, "contents")) {
                // The definition can switch keeping on but never off: a caller's true stands
                // whatever the attribute says, and a missing attribute reads as false.
                if (!keepValues)
                    keepValues = Str2BoolWeak(node->attribute(QStringLiteral("keepValues")));
                Lines.clear();
                linesReplaced = true;
                for (int k = 0; k < node->childCount(); ++k) {
                    const XmlNode* child = node->child(k);
                    if (IsElement(child, "header"))
                        LoadFromXMLHeader(*child, valuesAsDefaults);
                    else if (IsElement(child, "param"))
                        LoadFromXMLParam(*child, nullptr, valuesAsDefaults);
                }
                hadContents = true;
            }
        }

        // The rows are built once, after the loop, when all lines are there. ContentsChanged comes
        // last so that its handler finds lines and rows in step; if the handler throws, rowsBuilt
        // is already true and the rows are left alone.
        if (hadContents) {
            LoadRows(keepValues);
            rowsBuilt = true;
            if (ContentsChanged)
                ContentsChanged(SyntaxName, SyntaxComment);
        } else {
            // Without a contents element the lines are still the old ones, so their rows are
            // rebuilt with the values kept, and ContentsChanged is not raised.
            LoadRows(true);
            rowsBuilt = true;
        }
        return true;
    } catch (...) {
        LastError.append(QStringLiteral("Error in XML"));
        // Rows that still show the previous lines would send every row operation to the wrong
        // line, so the rows follow the lines read so far.
        if (linesReplaced && !rowsBuilt) {
            // The rebuild may throw as well, and that must not leave this method. With no rows at
            // all, none can point to a wrong line.
            try {
                LoadRows(true);
            } catch (...) {
                DeleteAllRows();
            }
        }
        return false;
    }
}

QString AttrGridBox::toXML(bool withValues, bool withStyles, bool withSettings) const
{
    auto root = XmlNode::element(QStringLiteral("AttrGridBox"));
    root->setAttribute(QStringLiteral("version"), QStringLiteral("1.6.0"));
    AttrGridDefinitionText::AppendText(root.get(), QStringLiteral("name"), SyntaxName);
    AttrGridDefinitionText::AppendText(root.get(), QStringLiteral("comment"), SyntaxComment);
    for (const AttrGridButton& button : CustomButtons) {
        XmlNode* element = root->appendElement(QStringLiteral("button"));
        element->setAttribute(QStringLiteral("id"), QString::number(button.ID));
        element->setAttribute(QStringLiteral("text"), button.Caption);
    }
    XmlNode* contents = root->appendElement(QStringLiteral("contents"));
    // The header whose element is open. The loop relies on properties following their header
    // directly in Lines.
    LinePtr currentHeader;
    XmlNode* headerElement = nullptr;
    for (const LinePtr& line : Lines) {
        // A line with another parent closes the open header. For header A, a property of A and a
        // property without parent, the second goes into A's element and the third straight into
        // contents. A property parted from its header also lands in contents and would be read
        // back without a parent.
        if (line->Parent != currentHeader) {
            currentHeader = nullptr;
            headerElement = nullptr;
        }
        if (line->isHeader) {
            headerElement = line->appendToXMLNode(contents, withValues);
            currentHeader = line;
        } else {
            line->appendToXMLNode(headerElement ? headerElement : contents, withValues);
        }
    }
    if (withStyles || withSettings)
        appendStyleElement(root.get(), withStyles, withSettings);

    // One tag a line: text and attribute values escape "<", so "><" only ever lies between
    // two tags.
    QString text = root->toDocument(-1);
    text.replace(QLatin1String("><"), QLatin1String(">\n<"));
    return text;
}

void AttrGridBox::LoadFromXMLHeader(const XmlNode& node, bool valuesAsDefaults)
{
    // A header without a button attribute gets no button and the ID 0. A missing "visible" or
    // "expanded" reads as true, because Str2Bool is false only for a text with "false" or "no" in
    // it.
    const QString button = node.attribute(QStringLiteral("button"));
    auto header = std::make_shared<AttrGridLine>(
        QString(), QString(), Str2Bool(node.attribute(QStringLiteral("visible"))), !button.isEmpty(),
        button.isEmpty() ? 0 : WholeNumber(button));
    // The header stands before its properties, which the children below append.
    Lines.push_back(header);
    header->expanded = Str2Bool(node.attribute(QStringLiteral("expanded")));

    // Name and caption may stand anywhere among the children, even after the params, so they are
    // collected here and set after the loop. The params already hold this same header object as
    // their parent and see the names then.
    QString name;
    QString caption;
    for (int i = 0; i < node.childCount(); ++i) {
        const XmlNode* child = node.child(i);
        if (IsElement(child, "name")) {
            if (child->childCount() > 0)
                name = FirstChildValue(*child);
        } else if (IsElement(child, "caption")) {
            if (child->childCount() > 0)
                caption = FirstChildValue(*child);
        } else if (IsElement(child, "param")) {
            LoadFromXMLParam(*child, header, valuesAsDefaults);
        }
    }
    header->Name = name;
    header->Caption = caption.isEmpty() ? name : caption;
}

void AttrGridBox::LoadFromXMLParam(const XmlNode& node, const LinePtr& header, bool valuesAsDefaults)
{
    const auto attribute = [&node](const char* name) { return node.attribute(QString::fromLatin1(name)); };
    // A missing or unknown type gives DefaultType. The type must be known before the children are
    // read, because it decides how the value text is decoded.
    const int type = GetType(attribute("type"), false);
    // The two readers differ in what a missing attribute means: Str2Bool gives true, so a line is
    // visible unless told otherwise, while Str2BoolWeak gives false, so the options below are off
    // unless asked for.
    const bool visible = Str2Bool(attribute("visible"));
    const int limitText = WholeNumber(attribute("limittext"));
    const QString mask = attribute("mask");
    const bool required = Str2BoolWeak(attribute("required"));
    const bool autoComplete = Str2BoolWeak(attribute("autocomplete"));
    const bool transparent = Str2BoolWeak(attribute("transparent"));
    const bool fontFromCell = Str2BoolWeak(attribute("fontfromcell"));
    const bool numeric = Str2BoolWeak(attribute("numeric")) || type == NumericUpDownType;
    const bool colorNegativeNum = Str2BoolWeak(attribute("colornegativenum"));
    const bool folder = Str2BoolWeak(attribute("folder"));
    const QString format = attribute("format");
    // Keeps "no bound" apart from a bound of zero: "0" gives 0 and " 10 " gives 10, while an empty
    // text or "1.5" gives none.
    const auto bound = [&attribute](const char* name) -> std::optional<int> {
        bool number = false;
        const int value = attribute(name).trimmed().toInt(&number);
        return number ? std::optional<int>(value) : std::nullopt;
    };
    const std::optional<int> minimum = bound("minimum");
    const std::optional<int> maximum = bound("maximum");
    // Either spelling is accepted, and "defaultvalue" wins when both hold text.
    QString defaultValue = attribute("defaultvalue");
    if (defaultValue.isEmpty())
        defaultValue = attribute("default");

    QString name;
    QString caption;
    QString value;
    QStringList valueList;
    QString specialList;
    bool dynamicList = false;
    QString helpTag;
    QString comment;
    for (int i = 0; i < node.childCount(); ++i) {
        const XmlNode* child = node.child(i);
        const bool hasText = child->childCount() > 0;
        const QString text = hasText ? FirstChildValue(*child) : QString();
        if (IsElement(child, "name")) {
            if (hasText)
                name = text;
        } else if (IsElement(child, "caption")) {
            if (hasText)
                caption = text;
        } else if (IsElement(child, "value")) {
            if (hasText)
                value = type == MultilineType ? AttrGridDefinitionText::MultilineDecode(text) : text;
            // Only fills a gap: a default written in the attributes is not overwritten by the
            // value.
            if (valuesAsDefaults && defaultValue.isEmpty())
                defaultValue = value;
        } else if (IsElement(child, "valuelist")) {
            // Set before the text is looked at, so an element without text can still mark the list
            // as dynamic.
            dynamicList = Str2BoolWeak(child->attribute(QStringLiteral("dynamic")));
            if (!hasText)
                continue;
            specialList = text;
            // A dynamic list keeps only its name here; ValueList asks for the entries when they
            // are needed.
            if (dynamicList)
                continue;
            // The text is first tried as the name of a list the window knows. If entries come
            // back, the name stays in specialList. If not, the text is the list itself:
            // "red|green|blue" becomes three entries and specialList is emptied.
            const QStringList entries = LoadingValueList ? LoadingValueList(text) : QStringList();
            if (!entries.isEmpty()) {
                valueList.append(entries);
            } else {
                valueList = text.split(QLatin1Char('|'));
                specialList.clear();
            }
        } else if (IsElement(child, "helptag")) {
            if (hasText)
                helpTag = text;
        } else if (IsElement(child, "comment")) {
            if (hasText)
                comment = text;
        }
    }

    auto line = std::make_shared<AttrGridLine>(name, caption, visible, type);
    line->LimitText = limitText;
    line->Minimum = minimum;
    line->Maximum = maximum;
    line->Mask = mask;
    line->Value = value;
    line->ValueList = valueList;
    line->SpecialList = specialList;
    line->dynamicList = dynamicList;
    line->HelpTag = helpTag;
    line->Comment = comment;
    line->Required = required;
    line->AutoComplete = autoComplete;
    line->Transparent = transparent;
    line->FontFromCell = fontFromCell;
    line->Numeric = numeric;
    line->ColorNegativeNum = colorNegativeNum;
    line->Format = format;
    line->Folder = folder;
    line->defaultvalue = defaultValue;
    // Null for a param directly under contents. toXML goes by this pointer when it puts the line
    // back under its header.
    line->Parent = header;
    Lines.push_back(std::move(line));
}

// Translates two separate numberings into the grid's cell types, so the same text can differ: "7"
// is type 7 as a cell type but 12 as a field type.
int AttrGridBox::GetType(const QString& text, bool isFieldType)
{
    if (!isFieldType) {
        struct Name
        {
            const char* text;
            int type;
        };
        // Numbers and names are both accepted, letter case ignored, and several names may share a
        // type: "Rating" and "Ranking" both give 10.
        static const Name names[] = {
            {"0", 0},        {"Default", 0},      {"1", 1},        {"Normal", 1},
            {"2", 2},        {"CheckBox", 2},     {"3", 3},        {"Editable", 3},
            {"4", 4},        {"Multiline", 4},    {"5", 5},        {"List", 5},
            {"6", 6},        {"EditableList", 6}, {"7", 7},        {"Color", 7},
            {"8", 8},        {"FolderItem", 8},   {"9", 9},        {"RadioButton", 9},
            {"10", 10},      {"Rating", 10},      {"Ranking", 10}, {"11", 11},
            {"Picture", 11}, {"Icon", 11},        {"12", 12},      {"NumericUpDown", 12}};
        for (const Name& name : names) {
            if (text.compare(QLatin1String(name.text), Qt::CaseInsensitive) == 0)
                return name.type;
        }
        // An unknown cell type falls back without a message, unlike an unknown field type below.
        return DefaultType;
    }
    // Field types are matched as exact texts, so a blank or a leading zero makes one unknown.
    static const QStringList numeric = {QStringLiteral("2"), QStringLiteral("3"),  QStringLiteral("6"),
                                        QStringLiteral("7"), QStringLiteral("11"), QStringLiteral("13"),
                                        QStringLiteral("19")};
    static const QStringList editable = {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("8"),
                                         QStringLiteral("9")};
    if (numeric.contains(text))
        return 12;
    if (editable.contains(text))
        return 3;
    if (text == QLatin1String("12"))
        return 2;
    if (text == QLatin1String("15") || text == QLatin1String("18"))
        return 4;
    // The load is not stopped: the message names the text and the line gets type 0, the default
    // cell.
    LastError.append(QStringLiteral("Unknown FieldType:") + text);
    return 0;
}

void AttrGridBox::LoadColorSet(const XmlNode& node)
{
    // Filled apart and moved in at the end, so the new set replaces the old one whole, and an
    // exception on the way leaves the old set in place. An element without usable children gives
    // an empty set, not none.
    AttrGridDictionary colours;
    for (int i = 0; i < node.childCount(); ++i) {
        const XmlNode* child = node.child(i);
        if (child->childCount() == 0)
            continue;
        const QString name = FirstChildValue(*child);
        const QString value = child->attribute(QStringLiteral("value"));
        if (!value.startsWith(QLatin1Char('#')) && value.size() != 7)
            LastError.append(QStringLiteral("Error in ColorSet for ") + name);
        // Names are unique whatever their letter case, which suits handleCellColor, as it stops at
        // the first match. A repeated name keeps its first place and spelling and takes the later
        // value: "Red", "Blue", "RED" leaves two entries, with "Red" holding the value of "RED".
        bool replaced = false;
        for (auto& entry : colours) {
            if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
                entry.second = value;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            colours.append({name, value});
    }
    ColorSet = std::move(colours);
}
