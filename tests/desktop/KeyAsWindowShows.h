#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <Qt>

#include <functional>

// Presses a key the moment a window of the program that `matches` shows, before the program
// handles any other event and whatever window the window system then gives the keyboard to, as
// a quick hand presses it on seeing the window appear (or a loaded machine delivers it). Once
// only; installed for as long as the object lives.
class KeyAsWindowShows : public QObject
{
public:
    KeyAsWindowShows(Qt::Key key, std::function<bool(QWidget*)> matches);
    ~KeyAsWindowShows() override;

    // The window the key was pressed for; null before.
    QWidget* shown() const { return mShown.data(); }
    bool pressed() const { return mPressed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::Key mKey;
    std::function<bool(QWidget*)> mMatches;
    QPointer<QWidget> mShown;
    bool mPressed = false;
};
