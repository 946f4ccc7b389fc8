#pragma once
#include <string>

namespace tavex::mainwindow {

// The status window (fProgress) as the device opening uses it: opened by the first status text,
// a bar with a range, closed on every way out of the step that opened it.
class ProgressWindow {
  public:
    ProgressWindow() = default;
    ~ProgressWindow() { Close(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void Status(const std::string& text);
    void Range(int minimum, int maximum);
    void Value(int value);
    void ToMinimum() { Value(minimum_); }
    void ToMaximum() { Value(maximum_); }
    void Close();
    bool IsOpen() const { return open_; }

  private:
    void Open();

    bool open_ = false;
    std::string text_;
    int minimum_ = 0;
    int maximum_ = 100;
    int value_ = 0;
};

}  // namespace tavex::mainwindow
