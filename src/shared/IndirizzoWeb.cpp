/*
 * Holds the replaceable function pointer through which web addresses are opened.
 */
#include "IndirizzoWeb.h"

#include <QDesktopServices>
#include <QUrl>

bool (*ApriIndirizzoWeb)(const QUrl& indirizzo) = &QDesktopServices::openUrl;
