#pragma once
// Facts about this machine that a help-desk request carries, in the forms the help
// desk reads them: the operating system, the web-browser engine and the memory.
// Lines inside a description are joined by CR LF; none ends with a line break.
#include <QString>

// "     LINUX " + the product name + three blanks, CR LF, "     Versione: " + the
// kernel's major.minor.patch. An empty product name gives "?", a version that does not
// begin with numbers gives 0 for the parts it lacks.
QString DescrizioneSistemaOperativo(const QString& nomeProdotto, const QString& versioneKernel);
// The same for the running system.
QString SistemaOperativo();

// No browser engine of the help desk's kind is ever installed here.
QString VersioneBrowser();

// Four lines from the text of /proc/meminfo: total and available physical memory, the
// commit limit, and what of it is not committed (never below 0), each in MB rounded
// half to even. A figure the text lacks counts as 0.
QString InfoMemoria(const QString& testoMeminfo);
// The same for the running system.
QString InfoMemoria();
