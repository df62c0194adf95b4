#pragma once

class QUrl;
class QWidget;

// Every web or mail address the program opens for the user goes this one way: handed to the
// system's browser or mail program, and where none takes it the user is told, with the
// address to use by other means, instead of nothing happening.
namespace LinkOpening {

// True when the address was handed over. Otherwise a message names it: a mail address
// ("mailto:") with the words for a missing mail program, any other with those for a missing
// browser. An address that is not http, https or mailto is never opened, and nothing is said.
// parent: the window the message belongs to.
bool open(const QUrl& address, QWidget* parent);

} // namespace LinkOpening
