#pragma once
// The pen-colour window: six chalk colours a child tells apart on the green
// board, and "ほかの いろ" for the full colour dialog. A colour that would
// vanish on the board is refused, whichever way it was picked.

#include "windows/common/navigator.h"

#include <QDialog>
#include <array>

class QPushButton;

class frmiro : public QDialog {
    Q_OBJECT

public:
    // The chosen colour goes into choice.pen; closed without one, it stays.
    explicit frmiro(PenColour &choice, QWidget *parent = nullptr);

    struct Chalk {
        QColor colour;
        QString name;
    };
    // White, yellow, pink, light blue, orange and light green.
    static const std::array<Chalk, 6> chalks;
    static const QString title;
    // Said when the colour dialog hands back one too close to the board.
    static const QString refusal;

    float kakudai = 1.0f;
    // One swatch per chalk, in the order of chalks.
    std::array<QPushButton *, 6> cmdiro{};
    QPushButton *cmdhoka;

private slots:
    void cmdiro_click(int index);
    void cmdhoka_click();

private:
    void choose(const QColor &colour);

    PenColour &choice_;
};
