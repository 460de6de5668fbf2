#pragma once

// The standard registrations: per movement-code file, a table of ready-made card rows
// (annotation, day or date, code, "Entrate", "Uscite", comment) kept in "Tab_" + the code
// file's bare name + ".tab" in the archives folder, two lines per row: the five fields as a
// "|" list, then the comment.

#include <QList>
#include <QString>

namespace qo {

struct RegistrazioneStandard {
  QString Annotazione;
  QString Data;
  QString Codice;
  QString Entrate;
  QString Uscite;
  QString Commento;
  bool operator==(const RegistrazioneStandard&) const = default;
};

// The table file name of the active account: "Tab_CodCassa.tab", "Tab_CodBanca.tab" or
// "Tab_Conto_nn.tab" (accounts that share a code file share the table).
QString NomeTabellaRegistrazioni();
// The table's full path in the archives folder for a file name (its folder and extension
// ignored); empty for an empty name or one that starts with ".".
QString PercorsoTabellaRegistrazioni(const QString& nome);

// The registration text exchanged with the card: the five fields as a "|" list, cleaned.
QString TestoRegistrazione(const RegistrazioneStandard& r);
RegistrazioneStandard RegistrazioneDaTesto(const QString& testo);
// A row is kept when its code and annotation, joined, are not blank.
bool RegistrazioneUsata(const RegistrazioneStandard& r);

// The rows of a table file; a missing or unreadable file gives an empty table.
QList<RegistrazioneStandard> CaricaTabellaRegistrazioni(const QString& percorso);
// Writes the used rows; a failure is reported (the file is left as it was) and gives false.
bool SalvaTabellaRegistrazioni(const QString& percorso, const QList<RegistrazioneStandard>& righe);

}  // namespace qo
