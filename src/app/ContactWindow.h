#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// How to write to the maker: message 40 and a button that opens a new e-mail to the maker in
// the user's mail program.
class ContactWindow : public QDialog
{
public:
    explicit ContactWindow(QWidget* parent = nullptr);

    // What the ribbon's "Contact" command does: shows the window modally until it is closed.
    static void ShowWindow();

    // The address the "Send Email" button opens, byte for byte.
    static QByteArray MailtoAddress();

    QLabel* StaticText1() const { return mText; }
    QPushButton* Send_email_button() const { return mSend; }
    QPushButton* Close_Button() const { return mClose; }

    void Send_email_button_Action();
    void Close_Button_Action();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void StaticText1_Open();
    void Send_email_button_Open();
    void Close_Button_Open();
    // Lays the window out anew where a larger system font or a longer message needs more room
    // than the drawn layout: each text with the room it needs.
    void fitToText();
    void Event_Open();

    QLabel* mText = nullptr;
    QPushButton* mSend = nullptr;
    QPushButton* mClose = nullptr;
};
