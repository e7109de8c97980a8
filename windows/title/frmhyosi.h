#pragma once
// The title screen: choose reading or writing, a problem set, and start.

#include "core/learner_practice.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QButtonGroup;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSvgWidget;

namespace set_marks {
class Delegate;
}

class frmhyosi : public QMainWindow {
    Q_OBJECT

public:
    explicit frmhyosi(QWidget *parent = nullptr);

    float bairitu = 1.0f;
    QString key_buffer;

    // The credit key sequence's word and line.
    static const QString credit_word;
    static const QString credit_line;

    QPushButton *opyomi;
    QPushButton *opkaki;
    QLabel *lbl1;
    QListWidget *File1;
    QSvgWidget *imghyosi;
    QPushButton *cmdok;
    QPushButton *cmdsiyosya;
    QPushButton *cmdmondai;
    QPushButton *cmdseiseki;
    QLabel *lblgakusyusya;
    // While a learner is chosen: today's review ("きょうの ふくしゅう 7") and
    // the kanji missed most, in the chosen mode.
    QPushButton *cmdfukusyu;
    QPushButton *cmdnigate;

    QAction *mnugakusyu;
    QAction *mnuotoari;
    QAction *mnuotonasi;
    QAction *mnugakusyusya;
    QAction *mnumondai;
    QAction *mnuseiseki;
    QAction *mnuend;
    QAction *mnuonsiyou;
    QAction *mnunosiyou;
    QAction *mnumondaihozon;
    QAction *mnufont;
    QAction *mnukurasu;
    QAction *mnukagi;
    // Results of another program folder taken in, and this one's written out.
    QAction *mnuatumeru;
    QAction *mnukakidasu;
    // The writing check on or off, kept in the settings store.
    QAction *mnucheck;
    // Readings over the kanji a third-grader has not learnt, kept in the settings store.
    QAction *mnufurigana;

    // Each entry of File1 shows a set's name and holds its file name here.
    static constexpr int file_role = Qt::UserRole;

    // The folder File1 lists.
    QString list_folder() const { return list_folder_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void opyomi_click();
    void opkaki_click();
    void File1_click();
    void File1_dblclick();
    void cmdok_click();
    void cmdsiyosya_click();
    void cmdseiseki_click();
    void cmdmondai_click();
    void mnuotoari_click();
    void mnuotonasi_click();
    void mnuonsiyou_click();
    void mnunosiyou_click();
    void mnumondaihozon_click();
    void mnufont_click();
    void mnuend_click();
    void mnukurasu_click();
    void mnukagi_click();
    void mnuatumeru_click();
    void mnukakidasu_click();
    void mnucheck_click(bool checked);
    void mnufurigana_click(bool checked);
    void cmdfukusyu_click();
    void cmdnigate_click();

private:
    void create_controls();
    void create_menus();
    void form_load();
    void set_form();
    void set_font();
    void show_results_controls(bool shown);
    // Whose turn it is, while the results table is in use and a learner is chosen.
    void show_learner();
    static bool learner_chosen();
    // While the results table is in use and nobody is chosen, asks who learns:
    // false when the pupil went to choose and chose nobody.
    bool learner_decided();
    // The review buttons and the marks in File1 for the learner and the mode.
    void show_practice();
    // Starts a drill of the gathered problems, recorded under that name.
    void start_gathered(const QList<gathered_set::Pick> &picks, const QString &name);
    // The drill of the chosen mode on the set in the shared state; false when it did not open.
    bool open_drill(const QString &set_name);
    // settei_hozon, telling the user when the setting could not be stored.
    void store_results_setting();
    void list_problem_folder();
    void fit_file_names();
    void form_keydown(int key);

    QWidget *stage_ = nullptr;
    const QEvent *pressed_key_ = nullptr; // the key press being delivered, until its release
    QString list_folder_;
    set_marks::Delegate *marks_ = nullptr;
    learner_practice::Practice practice_;
};
