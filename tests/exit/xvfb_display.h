#pragma once
// A private X server (Xvfb) for driving the real program from outside, and the
// few things a window manager does to its windows: give one the focus, send it
// keys, and ask it to close as its close box or Alt+F4 would.

#include <QProcess>
#include <QString>
#include <cstdint>

struct xcb_connection_t;

class XvfbDisplay {
public:
    XvfbDisplay() = default;
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    // Starts the server on a free display and connects to it; false with a reason.
    bool start(QString *error);
    // ":N", for the DISPLAY of the programs started on it.
    QString name() const { return name_; }

    // The mapped top-level window of that process with that title, or 0.
    std::uint32_t find_window(qint64 pid, const QString &title) const;
    // The focus goes to the window, which becomes the active one.
    void focus(std::uint32_t window) const;
    // One press and release of the key that types this X keysym (XK_Return ...).
    void press_key(std::uint32_t window, std::uint32_t keysym) const;
    // WM_DELETE_WINDOW, as a window manager sends it for the close box.
    void request_close(std::uint32_t window) const;

private:
    std::uint32_t atom(const char *name) const;
    std::uint8_t keycode(std::uint32_t keysym) const;
    void send_key(std::uint32_t window, std::uint8_t type, std::uint8_t code) const;

    QProcess server_;
    QString name_;
    xcb_connection_t *connection_ = nullptr;
    std::uint32_t root_ = 0;
};
