#include "services/liens.h"

#include <QDesktopServices>
#include <QUrl>

bool LiensBureau::Ouvrir(const std::string& adresse) {
    // Strict parsing: a malformed link is refused rather than guessed at.
    const QUrl url(QString::fromStdString(adresse), QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}
