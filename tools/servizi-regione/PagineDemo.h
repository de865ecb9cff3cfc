#pragma once
// The stand-in's web pages for the demo installation: the home pages behind the main
// menu's four links (kalvor.html, regione.html, fse.html, ministero.html, the addresses
// of the demo INI's [Collegamenti]) and the page with the certificate of the region's
// servers that the messages about a failed connection quote (certificato.html). Each is
// a small HTML page saying what it stands for. The help desk's form
// (form_allegato_bin_upload.cgi) lists the parameters it was opened with.
#include "ServiziRegione.h"

void RegistraPagineDemo(ServiziRegione& servizi);
