#pragma once

#include "language/TranslationTable.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The translation editor: every line of the English reference beside a cell for its
// translation. Rows that still need work are shaded, each translation is checked when its
// cell is left (the checks inform and never block), and the translations are saved as a
// language file and opened from one.
class Translate_Window : public QWidget
{
public:
    explicit Translate_Window(QWidget* parent = nullptr);
    ~Translate_Window() override;

    // What the ribbon's "Translate" command does: shows the shared window, created on first
    // use; closing it discards it.
    static Translate_Window* ShowWindow(QWidget* over = nullptr);
    static Translate_Window* Instance() { return sInstance; }

    QTableWidget* Listbox1() const { return mList; }
    QLabel* StaticText1() const { return mLabel; }
    QLineEdit* LangEditField() const { return mLangField; }
    QPushButton* SaveLangPushButton() const { return mSaveButton; }
    QPushButton* OpenLangPushButton() const { return mOpenButton; }
    QCheckBox* CheckBox1() const { return mCheckBox; }

    const TranslationTable& Table() const { return mTable; }
    bool FileOpened() const { return mFileOpened; }
    bool TextHasChanged() const { return mTextHasChanged; }

    // The help tag shown over the list while no cell text has been asked for.
    static constexpr char HelpTag[] = "Click on a cell to see its contents";
    static constexpr char HelpTagAfterTab[] = "Click on a cell to see its' contents";

    // Handlers, also driven directly by tests.
    bool Listbox1_CellClick(int row, int column);
    bool Listbox1_CellKeyDown(int row, int column, int key);
    void Listbox1_CellLostFocus(int row, int column);
    void Listbox1_MouseDown(const QPoint& position);
    void Listbox1_MouseMove(const QPoint& position);
    void SaveLangPushButton_Action();
    void OpenLangPushButton_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Listbox1_Open();
    void LangEditField_TextChange();
    void SaveLangPushButton_Open();
    void OpenLangPushButton_Open();
    bool Event_CancelClose();
    void LayoutControls();
    // Puts every translation of the table into the list.
    void ShowTranslations();
    void StartEditing(int row, int column);
    QString FileFilter() const;

    TranslationTable mTable;
    bool mFileOpened = false;
    bool mTextHasChanged = false;
    // While the program itself fills the list, its changes are not the user's.
    bool mFilling = false;
    int mSaveWidth = 80;

    QTableWidget* mList = nullptr;
    QLabel* mLabel = nullptr;
    QLineEdit* mLangField = nullptr;
    QPushButton* mSaveButton = nullptr;
    QPushButton* mOpenButton = nullptr;
    QCheckBox* mCheckBox = nullptr;

    static QPointer<Translate_Window> sInstance;
};
