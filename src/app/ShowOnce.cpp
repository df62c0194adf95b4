/*
 * Asks the settings first, so a suppressed notice costs no window; otherwise Disp blocks until the
 * notice closes.
 */
#include "app/ShowOnce.h"

#include "app/Message_Window.h"
#include "settings/INI_Read_Write.h"

namespace Module1 {

bool ShowOnce(const QString& message, int number, int mode, QWidget* parent)
{
    if (INI_Read_Write::NoticeSuppressed(number))
        return false;
    Message_Window window;
    window.Disp(message, number, mode, parent);
    return true;
}

} // namespace Module1
