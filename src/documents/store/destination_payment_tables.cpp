/*
 * Loads and saves small text tables, one for payments and others for delivery destinations, in
 * which each row takes two lines: its delimited values, then its comment. Reading resolves the
 * name to a path, fetches the lines, pairs them into rows and reports lines that look out of step.
 * Saving runs the other way, turning rows back into pairs before the file is written. Both
 * directions must be given the same column count, because the file doesn't record it.
 */
#include "documents/store/destination_payment_tables.h"

#include "documents/types/document_type_parameters.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_files.h"

namespace qo {

bool SceltaTabellaDestPag = false;
bool ModificataTabellaDestPag = false;

void AzzeraStatoTabelleDestPag() {
  SceltaTabellaDestPag = false;
  ModificataTabellaDestPag = false;
}

namespace {

const QString EtichettaIO = QStringLiteral("TabellaDestPag >>> ");

// The name without folder, extension or characters that a file name cannot safely hold.
QString NomeSicuro(const QString& nome) {
  // The colon goes before the double dots because removing it can create them: a base of "a.:.b"
  // becomes "a..b", then "ab".
  QString base = NomeBaseTabella(nome);
  base.remove(QLatin1Char(':'));
  base.remove(QStringLiteral(".."));
  return base;
}

}  // namespace

// Counts the value columns without the comment, so IntestazioniDestPag must return one heading
// more than this.
int ColonneDatiDestPag(int tipo) {
  return tipo == TabellaPagamenti ? 3 : 4;
}

QString TitoloDestinazioni() {
  return TestoDestinazione1.trimmed().isEmpty() ? QStringLiteral("Destinazione merce")
                                                : TestoDestinazione1.trimmed();
}

QStringList IntestazioniDestPag(int tipo) {
  if (tipo == TabellaPagamenti)
    return {QStringLiteral("Condizioni di Pagamento"), QStringLiteral("Codice Scadenze"),
            QStringLiteral("Pagamento FE"), QStringLiteral("Commento")};
  QStringList titoli = {QStringLiteral("Ragione Sociale"), QStringLiteral("Indirizzo"),
                        QStringLiteral("CAP Città (Pr)"), QStringLiteral("Codice PV"),
                        QStringLiteral("Commento")};
  // The position here is the heading replaced: TestoDestinazione2 overrides "Ragione Sociale", and
  // so on. A blank label keeps the built-in heading, and the last two headings are fixed.
  const QString* etichette[] = {&TestoDestinazione2, &TestoDestinazione3, &TestoDestinazione4};
  for (int i = 0; i < 3; ++i)
    if (!etichette[i]->trimmed().isEmpty()) titoli[i] = etichette[i]->trimmed();
  return titoli;
}

std::vector<RigaTabellaDestPag> LeggiRigheDestPag(const QStringList& linee, int colonne) {
  std::vector<RigaTabellaDestPag> righe;
  for (qsizetype i = 0; i < linee.size(); i += 2) {
    RigaTabellaDestPag riga;
    QString lista = linee[i];
    for (int c = 0; c < colonne; ++c) riga.dati << CampoSuccessivo(lista);
    // With an odd number of lines, value() gives the last row an empty comment instead of reading
    // past the end.
    riga.commento = linee.value(i + 1);
    righe.push_back(std::move(riga));
  }
  return righe;
}

QString LineaDatiDestPag(const QStringList& dati, int colonne) {
  QString linea;
  // Missing values are written as empty fields, so later columns keep their position.
  for (int c = 0; c < colonne; ++c) linea += FormattaCampo(dati.value(c));
  return PulisciControlli(linea);
}

QStringList LineeFileDestPag(const std::vector<RigaTabellaDestPag>& righe, int colonne) {
  QStringList linee;
  for (const RigaTabellaDestPag& r : righe) {
    // A row whose first two values are blank is dropped whole, even if it has other values or a
    // comment.
    if (r.dati.value(0).trimmed().isEmpty() && r.dati.value(1).trimmed().isEmpty()) continue;
    linee << LineaDatiDestPag(r.dati, colonne) << PulisciControlli(r.commento);
  }
  return linee;
}

QString PercorsoTabellaDestPag(const QString& nome) {
  return PercorsoTabella(NomeSicuro(nome));
}

QString PercorsoTabellaDestPagDefault(const QString& nome) {
  return PercorsoTabellaDefault(NomeSicuro(nome));
}

TabellaDestPagLetta LeggiTabellaDestPag(const QString& nome, int colonne, bool predefinita) {
  TabellaDestPagLetta esito;
  FileTestoLetto letto = LeggiFileTestoRegistro(PercorsoTabellaDestPag(nome), EtichettaIO);
  if (letto.esito == EsitoFileTesto::Mancante && predefinita)
    letto = LeggiFileTestoRegistro(PercorsoTabellaDestPagDefault(nome), EtichettaIO);
  // A damaged file never falls back to the default table, and it returns no rows, so callers must
  // check danneggiata before taking the result for an empty table.
  if (letto.esito == EsitoFileTesto::Danneggiato) {
    esito.danneggiata = true;
    esito.problema = letto.problema;
    return esito;
  }
  esito.righe = LeggiRigheDestPag(letto.righe, colonne);
  // Lines out of their pairs (a value line without fields, a last value without its comment):
  // the rows read from there on may be shifted, which the person is told.
  for (qsizetype i = 0; i < letto.righe.size() && esito.problema.isEmpty(); i += 2)
    if (!letto.righe[i].trimmed().isEmpty() && !letto.righe[i].contains(QLatin1Char('|')))
      esito.problema = QStringLiteral(
                           "La tabella %1 ha righe non valide dalla riga %2: "
                           "controllarla prima di salvarla")
                           .arg(NomeBaseTabella(nome))
                           .arg(i + 1);
  // An odd count means at least one line, so last() is valid here.
  if (esito.problema.isEmpty() && letto.righe.size() % 2 != 0)
    esito.problema = QStringLiteral(
                         "La tabella %1 ha un numero dispari di righe: l'ultimo "
                         "valore (%2) non ha il suo commento")
                         .arg(NomeBaseTabella(nome), letto.righe.last());
  return esito;
}

bool ScriviTabellaDestPag(const QString& nome, const std::vector<RigaTabellaDestPag>& righe,
                          int colonne) {
  // Saving targets the table's own path even if its rows came from the default, which stays
  // unchanged.
  const QString percorso = PercorsoTabellaDestPag(nome);
  QString motivo;
  if (ScriviFileTestoRegistro(percorso, LineeFileDestPag(righe, colonne), EtichettaIO, &motivo))
    return true;
  MostraErrore(QStringLiteral("La tabella non è stata salvata su ") + percorso +
               (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + QLatin1Char(')')));
  return false;
}

void ApriTabPagamenti(const QString& iniziale, QString& risultato) {
  ApriTabellaDestPag(QStringLiteral("Pagamenti"), NomeTabellaPagamenti, iniziale, risultato,
                     TabellaPagamenti);
}

}  // namespace qo
