#pragma once
// The Qt application that drawing needs. Drawing to a file needs no window system, so unless the
// user chose a platform, the offscreen one is used: a command then runs the same with or without
// a display, over ssh and in scripts.

#include <QGuiApplication>
#include <memory>

namespace kolv::cli {

class GuiSession {
  public:
    GuiSession() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }

  private:
    int argc_ = 1;
    char name_[13] = "kolvware-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

}  // namespace kolv::cli
