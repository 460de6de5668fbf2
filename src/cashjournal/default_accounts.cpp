#include "cashjournal/default_accounts.h"

#include "cashjournal/journal_files.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <QFileInfo>

namespace qo {

namespace {

struct ContoPredefinito {
  char tipo;
  const char* descrizione;
};

// Account n at index n - 1.
constexpr ContoPredefinito ContiPredefiniti[] = {
    {'C', "Cassa"},
    {'B', "Banca 1"},
    {'B', "Banca 2"},
    {'C', "Imponibile"},
    {'C', "IVA"},
    {'C', "Fatture Emesse"},
    {'C', "Fatture di Acquisto"},
    {'C', "Incassi/Pagamenti"},
    {'C', "Vendite al Banco"},
};

struct CodicePredefinito {
  const char* codice;
  const char* descrizione;
};

constexpr CodicePredefinito CodiciPredefiniti[] = {
    {"EIF01", "Incassi fatture"},   {"EIV01", "Incassi vendite al banco"},
    {"EV101", "Vendite al banco"},  {"EVC01", "Vendite in contanti"},
    {"UPF01", "Pagamenti fatture"},
};

// Writes the file when it is missing; false, with the error shown, when it could not be.
bool ScriviSeMancante(const QString& percorso, const QStringList& righe) {
  if (platform::EsisteFile(percorso)) return true;
  QString motivo;
  if (platform::SalvaRigheTesto(percorso, righe, &motivo)) return true;
  MostraErrore(QStringLiteral("Il file ") + percorso +
               QStringLiteral(" della Prima Nota non può essere creato (") + motivo +
               QLatin1Char(')'));
  return false;
}

}  // namespace

QStringList RigheContiPredefiniti() {
  QStringList righe;
  int numero = 0;
  for (const ContoPredefinito& c : ContiPredefiniti)
    righe += RigheConto(QString(QLatin1Char(c.tipo)), true, ++numero, 0,
                        QString::fromUtf8(c.descrizione));
  return righe;
}

QStringList RigheCodiciMovPredefiniti() {
  QStringList righe;
  for (const CodicePredefinito& c : CodiciPredefiniti)
    righe << QString::fromLatin1(c.codice) << QString::fromUtf8(c.descrizione);
  return righe;
}

bool CreaContiPredefiniti() {
  // A journal folder that is not there is not made here: its own check tells the person. A
  // relative setting names a folder in the data folder, not in the current one.
  if (TestoVuoto(DirPrimaNota) || !QFileInfo(platform::TrovaPercorso(RisolviCartellaRelativa(
                                                 ConvertiPercorsoWindows(DirPrimaNota))))
                                       .isDir())
    return true;
  bool ok = ScriviSeMancante(PercorsoConti(), RigheContiPredefiniti());
  for (const QString& nome : {FileCodiciCassa, FileCodiciBanca})
    ok = ScriviSeMancante(PercorsoCompleto(DirPrimaNota, nome), RigheCodiciMovPredefiniti()) && ok;
  return ok;
}

}  // namespace qo
