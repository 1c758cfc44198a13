#pragma once
// The panel over the main window that explains the four reserved characters. A click anywhere on
// it hides it again.

#include <QFrame>

class ReservedCharacterPanel : public QFrame {
    Q_OBJECT
  public:
    explicit ReservedCharacterPanel(QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};
