#pragma once
// The reading drill: ten sentences in a random order, each with one word in
// kanji; the pupil enters its reading on the kana keyboard and has it marked.

#include "core/drill.h"
#include "windows/reading/kana_keyboard.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class RomajiTyping;

class frmkanjiy1 : public QMainWindow {
    Q_OBJECT

public:
    // A whole drill in a random order, or one over just the given slots.
    explicit frmkanjiy1(const QList<qint16> &order = {}, QWidget *parent = nullptr);

    // The order, the position, the marking and the score.
    const Drill &drill() const { return *drill_; }
    // From a marking until the next problem is ready: keys and buttons rest.
    bool tasikame_chu = false;
    float bairitu = 1.0f;

    QLabel *lblkai;
    QLabel *lblmondai;
    QLabel *Label1;
    QLabel *lblhinto;
    QLineEdit *txtkana;
    QLabel *lblmaru;
    // After ×: the pupil's answer struck through, and a kind line on the slip.
    QLabel *lblanata;
    QLabel *lblwake;
    QPushButton *cmdmodoru;
    QPushButton *cmdtasikame;
    QPushButton *cmdkesu;
    QWidget *picten;
    std::array<QLabel *, 10> lblten{};
    QFrame *picboard;
    std::array<QPushButton *, 90> lbl1{};
    int key_stop = kana_keyboard::first_key;

    QAction *mnuback;
    QAction *mnuend;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void cmdtasikame_click();
    void cmdmodoru_click();
    void cmdkesu_click();
    void lblhinto_click();
    void lbl1_click(int index);
    // The one key that Tab reaches; the arrows move it.
    void move_key_focus(int key);
    bool key_pressed_on_keyboard(int key, const QKeyEvent &event);
    void mnuback_click();
    void mnuend_click();

private:
    void create_controls();
    void create_keyboard();
    void create_menus();
    void form_load(const QList<qint16> &order);
    void set_form();
    void set_font();
    void set_kana();
    void use_drill_font();
    void set_mondai();
    void jyunbi();
    void saiten();
    void after_pause();
    void show_tokuten();
    void set_label1_caption(const QString &text);
    void show_mistake();
    void set_hint(const QString &text);

    std::unique_ptr<Drill> drill_;
    // The problem shown could be prepared: its sentence is on the line.
    bool prepared_ = false;
    QWidget *stage_ = nullptr;
    QTimer *pause_ = nullptr;
    RomajiTyping *romaji_ = nullptr;
};
