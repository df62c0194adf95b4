#include "document/SkinDocument.h"

#include "document/iRemotePage.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "skin/Module1.h"
#include "skin/SkinModule.h"
#include "skin/SkinServices.h"

#include <algorithm>

namespace {

// Everything a scan may change. The scan works on a copy and hands it over only when it is
// complete, so a failure midway never leaves the document half rebuilt.
struct ScanState
{
    QString version;
    int decks;
    int width;
    int height;
    QStringList pannel;
    bool browser = false;
    std::array<QString, 3> font;
    std::array<int, 3> size;
    std::array<QColor, 2> textColor;
    std::array<QColor, 2> selectedColor;
    std::array<QColor, 2> stripesColor;
    std::array<QColor, 8> widgetColors;
};

bool has(QStringView line, QLatin1String what)
{
    return line.contains(what, Qt::CaseInsensitive);
}

// Where an attribute's value starts: behind "=" and its opening quote. -1 when absent.
int valueStart(QStringView line, QLatin1String attribute)
{
    const int at = line.indexOf(attribute, 0, Qt::CaseInsensitive);
    return at < 0 ? -1 : at + attribute.size() + 1;
}

void readFont(QStringView line, QLatin1String attribute, QString& font)
{
    const int start = valueStart(line, attribute);
    if (start < 0)
        return;
    const int end = line.indexOf(QLatin1Char('"'), start);
    font = (end < 0 ? line.mid(start) : line.mid(start, end - start)).toString();
}

void readSize(QStringView line, QLatin1String attribute, int& size)
{
    const int start = valueStart(line, attribute);
    if (start >= 0)
        size = Strings::ToInt(Strings::Val(line.mid(start).toString()));
}

void readColor(QStringView line, QLatin1String attribute, QColor& color)
{
    const int start = valueStart(line, attribute);
    if (start >= 0)
        color = Module1::Color_HTML_to_Color(line.mid(start).toString());
}

void readBrowserLine(QStringView line, ScanState& s)
{
    if (has(line, QLatin1String("<text"))) {
        readFont(line, QLatin1String(" font="), s.font[0]);
        readSize(line, QLatin1String(" size="), s.size[0]);
        readColor(line, QLatin1String(" color="), s.textColor[0]);
        readColor(line, QLatin1String(" selected="), s.selectedColor[0]);
        readColor(line, QLatin1String(" stripes="), s.stripesColor[0]);
    }
    if (has(line, QLatin1String("<options"))) {
        readFont(line, QLatin1String(" font="), s.font[1]);
        readSize(line, QLatin1String(" size="), s.size[1]);
        readColor(line, QLatin1String(" color="), s.textColor[1]);
        readColor(line, QLatin1String(" selected="), s.selectedColor[1]);
        readColor(line, QLatin1String(" over="), s.stripesColor[1]);
    }
    if (has(line, QLatin1String("<widgets"))) {
        readFont(line, QLatin1String(" font="), s.font[2]);
        readSize(line, QLatin1String(" size="), s.size[2]);
        static const QLatin1String names[8] = {
            QLatin1String(" Color="),          QLatin1String(" Facecolor="),
            QLatin1String(" lightcolor="),     QLatin1String(" Shadowcolor="),
            QLatin1String(" highlightcolor="), QLatin1String(" darkshadowcolor="),
            QLatin1String(" trackcolor1="),    QLatin1String(" trackcolor2=")};
        for (int k = 0; k < 8; ++k)
            readColor(line, names[k], s.widgetColors[k]);
    }
}

int leadingInt(const QString& text)
{
    return Strings::ToInt(Strings::Val(text));
}

void scan(const QString& text, ScanState& s)
{
    const QList<QStringView> lines = TextFile::SplitLineViews(text);
    const int count = lines.size();
    // Lines before this one have been read as part of a browser block.
    int browserReadTo = 0;
    for (int i = 0; i < count; ++i) {
        const QStringView line = lines.at(i);
        if (has(line, QLatin1String("version="))) {
            s.version = Module1::XMLStrValue(line, QStringLiteral("version"));
            if (has(line, QLatin1String("nbdecks")))
                s.decks = leadingInt(Module1::XMLStrValue(line, QStringLiteral("nbdecks")));
            if (s.decks < 2)
                s.decks = 2;
            if (has(line, QLatin1String("width"))) {
                s.width = leadingInt(Module1::XMLStrValue(line, QStringLiteral("width")));
                s.height = leadingInt(Module1::XMLStrValue(line, QStringLiteral("height")));
            }
        } else if (has(line, QLatin1String("<pannel "))) {
            s.pannel.append(Module1::XMLStrValue(line, QStringLiteral(" id")));
        } else if (has(line, QLatin1String("<Browser"))) {
            s.browser = true;
            // The block's lines are read here and still get their own visit afterwards. A
            // browser line inside a block already read ends where that block ends, and reading
            // the same lines again would set the same values: without this, every browser line
            // that never closes would re-read the rest of the text.
            if (i >= browserReadTo) {
                int j = i;
                for (; j < count; ++j) {
                    readBrowserLine(lines.at(j), s);
                    if (has(lines.at(j), QLatin1String("</browser")))
                        break;
                }
                browserReadTo = j + 1;
            }
        }
    }
    if (s.pannel.isEmpty()) {
        s.pannel.append(SkinServices::Lng(QStringLiteral("NoPannels")));
    } else {
        std::stable_sort(s.pannel.begin(), s.pannel.end(),
                         [](const QString& a, const QString& b) { return Strings::CompareCI(a, b) < 0; });
        // The first of each run of equal ids stays.
        const auto end =
            std::unique(s.pannel.begin(), s.pannel.end(),
                        [](const QString& a, const QString& b) { return Strings::EqualsCI(a, b); });
        s.pannel.erase(end, s.pannel.end());
    }
}

} // namespace

SkinDocument::SkinDocument()
{
    Init();
}

SkinDocument::~SkinDocument() = default;

void SkinDocument::setTextHasChanged(bool value)
{
    if (value == mTextHasChanged)
        return;
    mTextHasChanged = value;
    Q_EMIT textHasChangedChanged(value);
}

iRemotePage* SkinDocument::currentPage() const
{
    if (CurrentPage < 0 || CurrentPage >= Pages.size())
        return nullptr;
    return Pages.at(CurrentPage).get();
}

QList<RelativePosition> SkinDocument::StartRelativePositions()
{
    QList<RelativePosition> positions;
    const char* const names[] = {"Selected", "Down",      "Over",         "Up",
                                 "Clipmask", "Mousemask", "Downselected", "Overselected"};
    for (const char* name : names) {
        RelativePosition position;
        position.Name = QString::fromLatin1(name);
        positions.append(position);
    }
    return positions;
}

void SkinDocument::Init()
{
    RelativePos = StartRelativePositions();
    Constants.emplace();
}

void SkinDocument::Lecture(const QString& text)
{
    try {
        ScanState s;
        s.version = SkinVersion;
        s.decks = nbdecks;
        s.width = Skin_Width;
        s.height = Skin_Height;
        s.font = SkinModule::B_Text_Font;
        s.size = SkinModule::B_Text_Size;
        s.textColor = SkinModule::B_Text_Color;
        s.selectedColor = SkinModule::B_Selected_Color;
        s.stripesColor = SkinModule::B_Stripes_Color;
        s.widgetColors = SkinModule::W_Colors;

        scan(text, s);

        SkinVersion = s.version;
        nbdecks = s.decks;
        Skin_Width = s.width;
        Skin_Height = s.height;
        Pannel = std::move(s.pannel);
        BrowserInXML = s.browser;
        SkinModule::B_Text_Font = s.font;
        SkinModule::B_Text_Size = s.size;
        SkinModule::B_Text_Color = s.textColor;
        SkinModule::B_Selected_Color = s.selectedColor;
        SkinModule::B_Stripes_Color = s.stripesColor;
        SkinModule::W_Colors = s.widgetColors;
    } catch (...) {
        // The scan runs after every pause in typing; a failure keeps the last good values
        // and must never reach the user.
        return;
    }
    Q_EMIT scanned();
}

int SkinDocument::VersionMajor() const
{
    return VersionMajor(SkinVersion);
}

int SkinDocument::VersionMajor(const QString& version)
{
    // Versions are written in hundreds ("580", "600", "2020"); a short one ("6") is the major
    // number itself. The whole leading number counts, so "2020" is newer than "600".
    qsizetype digits = 0;
    while (digits < version.size() && version.at(digits).isDigit())
        ++digits;
    if (digits == 0)
        return 0;
    if (digits > 9)
        return 1000000;
    const int number = version.left(digits).toInt();
    return number >= 100 ? number / 100 : number;
}
