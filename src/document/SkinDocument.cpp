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

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// has() for a needle of lower-case ASCII, on the lines every scan reads: an ASCII line is
// searched directly, several times faster than a search that folds every character's case;
// a line with any other character gets has() itself, whose case folding reaches further.
bool hasFast(QStringView line, QLatin1String what)
{
    const char16_t* p = line.utf16();
    const qsizetype n = line.size();
    const qsizetype m = what.size();
    const char16_t first = static_cast<char16_t>(what.at(0).unicode());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 0x80)
            return has(line, what);
        if (asciiLower(c) != first || n - i < m)
            continue;
        qsizetype k = 1;
        while (k < m && p[i + k] < 0x80 && asciiLower(p[i + k]) == what.at(k).unicode())
            ++k;
        if (k == m)
            return true;
    }
    return false;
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

// The lines of a text held in two parts (the editor's text on both sides of its gap), split
// at CR LF, CR or LF as TextFile::SplitLineViews does. A line is a view into the text; only a
// line that the two parts cut in two is put together in a copy of its own.
class LineCursor
{
public:
    LineCursor(QStringView first, QStringView second)
        : mFirst(first), mSecond(second), mSize(first.size() + second.size())
    {
    }

    bool next(QStringView& line)
    {
        if (mDone)
            return false;
        qsizetype i = mAt;
        while (i < mSize) {
            const char16_t c = at(i);
            if (c == u'\n' || c == u'\r')
                break;
            ++i;
        }
        line = view(mAt, i);
        if (i >= mSize) {
            mDone = true;
        } else {
            mAt = i + (at(i) == u'\r' && i + 1 < mSize && at(i + 1) == u'\n' ? 2 : 1);
        }
        return true;
    }

private:
    char16_t at(qsizetype i) const
    {
        return i < mFirst.size() ? mFirst[i].unicode() : mSecond[i - mFirst.size()].unicode();
    }
    QStringView view(qsizetype from, qsizetype to)
    {
        const qsizetype n1 = mFirst.size();
        if (to <= n1)
            return mFirst.sliced(from, to - from);
        if (from >= n1)
            return mSecond.sliced(from - n1, to - from);
        mJoined = mFirst.sliced(from).toString().append(mSecond.first(to - n1));
        return mJoined;
    }

    QStringView mFirst;
    QStringView mSecond;
    qsizetype mSize;
    qsizetype mAt = 0;
    bool mDone = false;
    QString mJoined;
};

void finishScan(ScanState& s)
{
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
    if (!value)
        ProjectChangedBesidesText = false;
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

// The scan reads the text line by line and can stop after any line and go on later, as long
// as the text does not change in between.
struct SkinDocument::LectureScan::State
{
    State(QStringView first, QStringView second) : lines(first, second) {}
    ScanState s;
    LineCursor lines;
    int index = 0;
    // Lines before this one have been read as part of a browser block.
    int browserReadTo = 0;
    bool done = false;
};

SkinDocument::LectureScan::LectureScan(SkinDocument& document, QStringView first, QStringView second)
    : mDocument(document), mState(std::make_unique<State>(first, second))
{
    ScanState& s = mState->s;
    s.version = document.SkinVersion;
    s.decks = document.nbdecks;
    s.width = document.Skin_Width;
    s.height = document.Skin_Height;
    s.font = SkinModule::B_Text_Font;
    s.size = SkinModule::B_Text_Size;
    s.textColor = SkinModule::B_Text_Color;
    s.selectedColor = SkinModule::B_Selected_Color;
    s.stripesColor = SkinModule::B_Stripes_Color;
    s.widgetColors = SkinModule::W_Colors;
}

SkinDocument::LectureScan::~LectureScan() = default;

bool SkinDocument::LectureScan::step(int lineCount)
{
    State& st = *mState;
    if (st.done)
        return false;
    try {
        ScanState& s = st.s;
        QStringView line;
        for (int k = 0; k < lineCount; ++k) {
            if (!st.lines.next(line)) {
                st.done = true;
                break;
            }
            const int i = st.index++;
            if (hasFast(line, QLatin1String("version="))) {
                s.version = Module1::XMLStrValue(line, QStringLiteral("version"));
                if (has(line, QLatin1String("nbdecks")))
                    s.decks = leadingInt(Module1::XMLStrValue(line, QStringLiteral("nbdecks")));
                if (s.decks < 2)
                    s.decks = 2;
                if (has(line, QLatin1String("width"))) {
                    s.width = leadingInt(Module1::XMLStrValue(line, QStringLiteral("width")));
                    s.height = leadingInt(Module1::XMLStrValue(line, QStringLiteral("height")));
                }
            } else if (hasFast(line, QLatin1String("<pannel "))) {
                s.pannel.append(Module1::XMLStrValue(line, QStringLiteral(" id")));
            } else if (hasFast(line, QLatin1String("<browser"))) {
                s.browser = true;
                // The block's lines are read here and still get their own visit afterwards. A
                // browser line inside a block already read ends where that block ends, and
                // reading the same lines again would set the same values: without this, every
                // browser line that never closes would re-read the rest of the text.
                if (i >= st.browserReadTo) {
                    LineCursor ahead = st.lines;
                    int j = i;
                    QStringView blockLine = line;
                    for (;;) {
                        readBrowserLine(blockLine, s);
                        if (has(blockLine, QLatin1String("</browser")) || !ahead.next(blockLine))
                            break;
                        ++j;
                    }
                    st.browserReadTo = j + 1;
                }
            }
        }
        if (!st.done)
            return true;
        finishScan(s);
    } catch (...) {
        // The scan runs after every pause in typing; a failure keeps the last good values
        // and must never reach the user.
        st.done = true;
        mFailed = true;
        return false;
    }
    return false;
}

void SkinDocument::LectureScan::finish()
{
    if (!mState->done || mFailed || mFinished)
        return;
    mFinished = true;
    ScanState& s = mState->s;
    mDocument.SkinVersion = s.version;
    mDocument.nbdecks = s.decks;
    mDocument.Skin_Width = s.width;
    mDocument.Skin_Height = s.height;
    mDocument.Pannel = std::move(s.pannel);
    mDocument.BrowserInXML = s.browser;
    SkinModule::B_Text_Font = s.font;
    SkinModule::B_Text_Size = s.size;
    SkinModule::B_Text_Color = s.textColor;
    SkinModule::B_Selected_Color = s.selectedColor;
    SkinModule::B_Stripes_Color = s.stripesColor;
    SkinModule::W_Colors = s.widgetColors;
    Q_EMIT mDocument.scanned();
}

void SkinDocument::Lecture(const QString& text)
{
    Lecture(QStringView(text), QStringView());
}

void SkinDocument::Lecture(QStringView first, QStringView second)
{
    LectureScan scan(*this, first, second);
    while (scan.step(1 << 16)) {
    }
    scan.finish();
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
