// The sound player on Qt Multimedia, built as a module of its own (see
// windows/common/sound_player.h).

#include "windows/common/sound_player.h"

#include <QHash>
#include <QSoundEffect>
#include <QUrl>
#include <QtGlobal>

namespace {

class QtSoundPlayer : public SoundPlayer {
public:
    ~QtSoundPlayer() override { qDeleteAll(effects_); }

    void play(const QString &path) override
    {
        QSoundEffect *&effect = effects_[path];
        if (!effect) {
            effect = new QSoundEffect;
            effect->setSource(QUrl::fromLocalFile(path));
        }
        effect->stop();
        effect->play();
    }

private:
    QHash<QString, QSoundEffect *> effects_;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundPlayer *fudemaru_make_sound_player() { return new QtSoundPlayer; }
