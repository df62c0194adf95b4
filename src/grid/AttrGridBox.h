#pragma once

#include "grid/AttrGridButton.h"
#include "grid/AttrGridLine.h"
#include "grid/AttrGridStyle.h"
#include "grid/GridListBox.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AttrGridRecordSet;
class AttrGridViewHooks;
class XmlNode;

// An ordered text dictionary: entries keep the place of their first setting.
using AttrGridDictionary = QList<QPair<QString, QString>>;

// The property grid: property names on the left, values on the right, built from an ordered
// array of header and property lines. The lines are the master copy of the content; the list
// rows are rebuilt from them and only mirror them. Loads and saves its XML definition.
class AttrGridBox : public GridListBox
{
public:
    using LinePtr = std::shared_ptr<AttrGridLine>;

    AttrGridBox();
    ~AttrGridBox() override;

    // The view that draws the grid; none gives plain placeholder pictures. Not owned.
    void setViewHooks(AttrGridViewHooks* hooks) { mHooks = hooks; }

    // ---- Fields -----------------------------------------------------------------------------
    QString SyntaxName;
    std::vector<LinePtr> Lines;
    QString mPropertystring;
    QImage ButtonEdit;
    bool ColorValueDisplay = false;
    int DefaultType = 0;
    bool DisplayMask = false;
    QImage ButtonPopupArrow;
    bool isIBeam = false;
    QImage ButtonColor;
    QString ColonString = QStringLiteral(":");
    QString DefaultHelpTag;
    std::unique_ptr<AttrGridStyle> nameStyle;
    std::unique_ptr<AttrGridStyle> headerStyle;
    std::unique_ptr<AttrGridStyle> valueStyle;
    QPointer<QObject> currentSuggestionWindow;
    QString mValuestring;
    bool hasFocus = false;
    std::vector<AttrGridButton> CustomButtons;
    QImage Star;
    int mRowHeight = 0;
    // The autocomplete pop-up; a weak reference, the grid never keeps it alive.
    QPointer<QObject> SuggestionWndReference;
    QString LastEditCell;
    QString LastValue;
    bool AutoCompleteMode = false;
    QString TransparentString;
    int RankMouseOver[3] = {0, 0, 0};
    // Messages of failed or partly failed loads; it only grows.
    QStringList LastError;
    float DataVersion = 0.0f;
    bool mMacOSStyle = false;
    QString SyntaxComment;
    bool BBCode = false;
    QVariantList UrlPositions;
    bool HasRankCell = false;
    // Colour name to colour text; none until a definition brings one.
    std::optional<AttrGridDictionary> ColorSet;
    std::unique_ptr<AttrGridStyle> defaultvalueStyle;
    bool ColorGutter = false;
    int CustomGridLinesHorizontal = 0;
    int CustomGridLinesVertical = 0;
    QColor CustomGridLinesColor = QColor(0, 0, 0);
    QImage ButtonPopupArrowUp;

    // ---- Events raised to the window that holds the grid --------------------------------------
    std::function<QStringList(const QString& listName)> LoadingValueList;
    std::function<void(int row, int column, const QString& fullName, const QString& value)> CellAction;
    std::function<void(int row, int column, const QString& fullName, const QString& value)> CellValueChanged;
    // A number row's typed text that is no arithmetic of numbers: the row kept its value.
    std::function<void(int row, int column, const QString& fullName, const QString& typed)> CellValueRefused;
    std::function<void()> Open;
    std::function<void(const QString& name, const QString& comment)> ContentsChanged;
    std::function<void(const QString& header, const QString& button)> ButtonPressed;
    std::function<bool(const QString& text, bool flag)> ShouldTriggerAutocomplete;
    std::function<void()> DoubleClick;
    std::function<bool(int row, int column, int x, int y, const QString& fullName)> CellClick;
    std::function<bool(QColor& colour)> CellColorClick;
    std::function<bool(int row, int column, int type, const QString& fullName, QString& value)>
        CellCustomEdit;

    // ---- Opening ------------------------------------------------------------------------------
    // Sets the control up (columns, headings, styles, pictures) and raises Open.
    void Event_Open();
    void AutoUpdate() {}

    // ---- Computed properties --------------------------------------------------------------------
    QString PropertyString() const { return mPropertystring; }
    void setPropertyString(const QString& text);
    QString ValueString() const { return mValuestring; }
    void setValueString(const QString& text);
    bool MacOSStyle() const { return mMacOSStyle; }
    void setMacOSStyle(bool on);
    int LineCount() const { return static_cast<int>(Lines.size()); }
    QObject* SuggestionWnd() const { return SuggestionWndReference.data(); }

    // ---- Value texts --------------------------------------------------------------------------
    // False only for a text containing "false" or "no" in any letter case.
    static bool Str2Bool(const QString& text);
    // True only for a text containing "true" or "yes" in any letter case.
    static bool Str2BoolWeak(const QString& text);
    static QColor Str2Color(const QString& text);
    // The colour as "&c" and six upper-case hexadecimal digits.
    static QString FormatColor(const QColor& colour);

    // ---- Rows -----------------------------------------------------------------------------------
    void LoadRows(bool keepValues);
    void NewRow(const QString& name, const QString& caption, bool asChild);
    void InsertRows(int header);
    void RemoveRows(int header, int row);
    // With toLine, the line index shown in row n; without, the row that shows line n or -1.
    int TrueRow(int n, bool toLine) const;
    // TrueRow(row, true) of count rows from first on, in one walk over the lines; rows past the
    // last shown line are left out.
    std::vector<int> ShownLines(int first, int count) const;

    // ---- Values by name -------------------------------------------------------------------------
    QString CellValue(const QString& name, bool evaluate) const;
    // A colour line shows and keeps the value in the grid's colour form unless asWritten asks
    // for the text exactly as given (named colours of a skin stay names).
    void setCellValue(const QString& name, bool raiseEvent, const QString& value, bool asWritten = false);
    AttrGridDictionary ValuesForHeader(const QString& header, bool visibleOnly) const;
    LinePtr GetLine(int index) const;
    LinePtr GetLine(const QString& name) const;
    // The values a line offers: asked of LoadingValueList for a dynamic list (none when nothing
    // answers), otherwise the line's own list.
    QStringList ValueList(const AttrGridLine& line) const;
    void Reload();

    // ---- Cells the view shares ------------------------------------------------------------------
    // Prepares the colour cell of a row: returns the colour text the cell shows and the line
    // stores, and sets the cell's tag to its text and background colours.
    QString handleCellColor(int row, int column, const QString& text);
    void LoadButtons(bool force);
    void CreateButton(const QString& caption, int id);

    // ---- Definition -----------------------------------------------------------------------------
    bool LoadFromXML(const QString& text, bool keepValues, bool valuesAsDefaults);
    QString toXML(bool withValues, bool withStyles, bool withSettings) const;
    void LoadFromXMLHeader(const XmlNode& node, bool valuesAsDefaults);
    void LoadFromXMLParam(const XmlNode& node, const LinePtr& header, bool valuesAsDefaults);
    void ParseStyle(const XmlNode& node);
    void LoadColorSet(const XmlNode& node);
    int GetType(const QString& text, bool isFieldType);

    // ---- Record set -----------------------------------------------------------------------------
    bool LoadFromRecordSet(const AttrGridRecordSet* recordSet, int commentColumn, bool includeCommentColumn,
                           int editableType);

protected:
    void Event_ExpandRow(int row) override;
    void Event_CollapseRow(int row) override;

private:
    AttrGridViewHooks& hooks() const;
    void fillPropertyRow(int row, int lineIndex);
    int findLine(const QString& name, bool visibleBareOnly, bool forWrite) const;
    void appendStyleElement(XmlNode* root, bool withStyles, bool withSettings) const;
    void applySetting(const QString& name, const QString& text);

    AttrGridViewHooks* mHooks = nullptr;
};
