#pragma once
// Sets a printer to landscape for one print or preview, and puts its orientation back when it goes
// out of scope, so the window's one printer keeps the user's choice for the next print.

#include <QPageLayout>
#include <QPrinter>

class LandscapeWhileAlive {
  public:
    explicit LandscapeWhileAlive(QPrinter& printer)
        : printer_(printer), previous_(printer.pageLayout().orientation()) {
        printer_.setPageOrientation(QPageLayout::Landscape);
    }
    ~LandscapeWhileAlive() { printer_.setPageOrientation(previous_); }
    LandscapeWhileAlive(const LandscapeWhileAlive&) = delete;
    LandscapeWhileAlive& operator=(const LandscapeWhileAlive&) = delete;

  private:
    QPrinter& printer_;
    QPageLayout::Orientation previous_;
};
