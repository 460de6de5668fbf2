/*
 * Converts a document's returnable containers between the "|" list kept with the document and rows
 * of display texts, and computes quantities, amounts and totals from them. Loading a list ends in
 * CalcolaColonneVuoti, as does refilling from the document's rows, because the computed columns
 * are not part of the list. The totals live in the global TotVuoti, which two routines share:
 * AggiornaVuotiDaRighe writes importoRighe and TotaliVuotiDoc writes the rest. Printing runs load,
 * then totals, then emits label and value lines.
 */
#include "document_lines/containers/container_lists.h"

#include "documents/store/deposits.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "printing/custom_data.h"

#include <QStringList>

#include <algorithm>

namespace qo {

TotaliVuoti TotVuoti;

void AzzeraStatoListeVuoti() {
  TotVuoti = TotaliVuoti{};
}

// The order must match ColonnaVuoti and CampiVuoti, since a column number is used for all three.
const QStringList& IntestazioniVuoti() {
  static const QStringList intestazioni{
      QStringLiteral("N."),       QStringLiteral("Codice"),    QStringLiteral("Descrizione"),
      QStringLiteral("Rim.Iniz."), QStringLiteral("Consegn."), QStringLiteral("Resi"),
      QStringLiteral("Qtà Fatt."), QStringLiteral("Totale"),    QStringLiteral("Val.Unit."),
      QStringLiteral("Imp.Fatt."), QStringLiteral("Val.Totale")};
  return intestazioni;
}

namespace {

// The field of each column, in the columns' order.
constexpr QString RigaVuoti::*CampiVuoti[ColonneGrigliaVuoti] = {
    &RigaVuoti::numero,     &RigaVuoti::codice,  &RigaVuoti::descrizione, &RigaVuoti::rimanenza,
    &RigaVuoti::consegnati, &RigaVuoti::resi,    &RigaVuoti::fatturati,   &RigaVuoti::totale,
    &RigaVuoti::valore,     &RigaVuoti::importo, &RigaVuoti::valoreTotale};

// A quantity or value text read with its format; a text that is no number sets errore.
double Valore(const QString& testo, int codice, bool& errore) {
  return ConvertiRealeFlag(testo, codice, errore);
}

}  // namespace

// A column outside the eleven is brought to the nearest one, so 11 gives the field of column 10
// and -1 that of column 0; the table is not read out of bounds.
QString& CampoVuoti(RigaVuoti& riga, int colonna) {
  return riga.*CampiVuoti[std::clamp(colonna, 0, ColonneGrigliaVuoti - 1)];
}

const QString& CampoVuoti(const RigaVuoti& riga, int colonna) {
  return riga.*CampiVuoti[std::clamp(colonna, 0, ColonneGrigliaVuoti - 1)];
}

// An entry "A|3|" becomes "A|3||||": code and quantity held, then delivered, returned and value
// left empty.
QString VuotiAnagraficaInDoc(const QString& tabella) {
  QString resto = tabella;
  QString lista;
  while (!resto.isEmpty()) {
    // CampoSuccessivo takes the field it returns off resto. The two reads are separate statements
    // because within one expression their order would not be fixed, and code and quantity could
    // change places.
    const QString codice = CampoSuccessivo(resto);
    const QString quantita = CampoSuccessivo(resto);
    lista += FormattaCampo(codice) + FormattaCampo(quantita) + FormattaCampo(QString()) +
             FormattaCampo(QString()) + FormattaCampo(QString());
  }
  if (lista.isEmpty()) lista = QString(5, QLatin1Char('|'));
  return lista;
}

// Rows already present are blanked, not removed, so a grid showing them keeps its size. An empty
// list stops there and leaves blank rows.
void CaricaVuotiDoc(const QString& lista, RigheVuoti& righe, int tipoDoc) {
  righe.assign(std::max<std::size_t>(righe.size(), 1), RigaVuoti{});
  if (lista.isEmpty()) return;
  QString resto = lista;
  bool errore = false;
  std::size_t n = 0;
  // The conversions share one errore flag, so bad fields lead to a single report after the loop.
  const auto formattato = [&](const QString& testo, int codice) {
    QString risultato;
    FormattaTestoNumerico(testo, errore, codice, risultato, true);
    return risultato;
  };
  while (!resto.isEmpty()) {
    // The vector grows before the reference r is taken, as growing may move the rows.
    if (n >= righe.size()) righe.resize(n + 1);
    RigaVuoti& r = righe[n++];
    r.codice = CampoSuccessivo(resto);
    r.rimanenza = formattato(CampoSuccessivo(resto), CodFormatoQuantita);
    r.consegnati = formattato(CampoSuccessivo(resto), CodFormatoQuantita);
    r.resi = formattato(CampoSuccessivo(resto), CodFormatoQuantita);
    r.valore = formattato(CampoSuccessivo(resto), FormatoPrezzo(tipoDoc));
  }
  SegnalaDatiErrati(errore, QStringLiteral("Vis_TabVuotiInDoc"));
  CalcolaColonneVuoti(righe, tipoDoc);
}

// Writes the five fields in the order CaricaVuotiDoc reads them. Rows without a code are dropped,
// so a container below a blank row moves up when the list is loaded again.
QString SalvaVuotiDoc(const RigheVuoti& righe) {
  QString lista;
  for (const RigaVuoti& r : righe) {
    if (r.codice.trimmed().isEmpty()) continue;
    for (const QString* campo : {&r.codice, &r.rimanenza, &r.consegnati, &r.resi, &r.valore})
      lista += FormattaCampo(PulisciControlli(*campo));
  }
  return lista;
}

void CalcolaColonneVuoti(RigheVuoti& righe, int tipoDoc) {
  const int q = CodFormatoQuantita;
  const int importo = FormatoImporto();
  for (std::size_t i = 0; i < righe.size(); ++i) {
    RigaVuoti& r = righe[i];
    if (r.codice.trimmed().isEmpty()) continue;
    // The number of the grid's row that shows it.
    r.numero = QString::number(i + 1);
    const ELEM* articolo = CercaArticoloCodice(r.codice, 1);
    r.descrizione = DescrizioneArticoloStampa(articolo);
    // A unit value already there is kept; a blank one is filled when the article is found. This
    // comes before the amounts below, which multiply by it.
    if (r.valore.trimmed().isEmpty() && articolo != nullptr) {
      bool errore = false;
      FormattaTestoNumerico(CampoArticoloCodice(r.codice, 6), errore, FormatoPrezzo(tipoDoc),
                            r.valore, true);
    }
    // The order matters, as each later column reads an earlier one. Held 10, delivered 5, returned
    // 3 at value 2 give 2 invoiced, 12 in total, an invoiced amount of 4 and a total value of 24.
    r.fatturati = SottraiTestiNumerici(r.consegnati, r.resi, q);
    r.totale = SommaTestiNumerici(r.rimanenza, r.fatturati, q);
    r.importo = MoltiplicaTestiNumerici(r.fatturati, r.valore, importo);
    r.valoreTotale = MoltiplicaTestiNumerici(r.totale, r.valore, importo);
  }
}

void AggiornaVuotiDaRighe(int colonnaCodice, int colonnaQuantita, int colonnaImporto,
                          RigheVuoti& vuoti, RigheDiCelle righe, int tipoDoc) {
  // The loop further down adds to these two columns, so they start empty, or a second call would
  // count the same rows twice. The quantity held before is not touched.
  for (RigaVuoti& v : vuoti) {
    if (v.codice.trimmed().isEmpty()) continue;
    v.consegnati.clear();
    v.resi.clear();
  }
  TotVuoti.importoRighe = 0.0;
  const int q = CodFormatoQuantita;
  for (int r = 1; r < righe.NumeroRighe(); ++r) {
    const QString codice = righe.Cella(colonnaCodice, r).trimmed();
    if (codice.isEmpty() || !CodiceCauzione(codice)) continue;
    // The container's row, else the first row without a code, else a new row at the end.
    auto dove = std::find_if(vuoti.begin(), vuoti.end(), [&](const RigaVuoti& v) {
      return v.codice.trimmed().compare(codice, Qt::CaseInsensitive) == 0;
    });
    if (dove == vuoti.end())
      dove = std::find_if(vuoti.begin(), vuoti.end(),
                          [](const RigaVuoti& v) { return v.codice.trimmed().isEmpty(); });
    // Inserting may move the vector's storage, so the iterator is taken from the insert and the
    // reference to the row is made after it.
    if (dove == vuoti.end()) dove = vuoti.insert(vuoti.end(), RigaVuoti{});
    RigaVuoti& v = *dove;
    v.codice = codice;
    const double quantita = ConvertiReale(righe.Cella(colonnaQuantita, r), q);
    const double importo = ConvertiReale(righe.Cella(colonnaImporto, r), FormatoImporto());
    // Returns are kept as positive numbers: rows of 5 and -2 give 5 delivered and 2 returned. A
    // quantity of 0 changes neither column, but its amount still enters importoRighe.
    if (quantita > 0)
      v.consegnati = SommaTestoNumerico(v.consegnati, q, quantita);
    else if (quantita < 0)
      v.resi = SommaTestoNumerico(v.resi, q, -quantita);
    TotVuoti.importoRighe += importo;
    // Amount and quantity of a return are both negative, so -6 over -3 gives a value of 2. When a
    // container has several rows, the value of the last one stands.
    const double unitario = quantita == 0.0 ? 0.0 : importo / quantita;
    v.valore = FormattaNumero(FormatoPrezzo(tipoDoc), true, unitario);
  }
  CalcolaColonneVuoti(vuoti, tipoDoc);
}

// Appends to both lists without emptying them. A code and its quantity are added together, so the
// entries of the two lists match by position.
void ElencaVuotiResi(QString& quantita, const RigheVuoti& righe, QString& codici) {
  for (const RigaVuoti& r : righe) {
    if (r.codice.trimmed().isEmpty()) continue;
    if (ConvertiReale(r.resi, CodFormatoQuantita) == 0.0) continue;
    codici += FormattaCampo(r.codice);
    quantita += FormattaCampo(r.resi);
  }
}

ResiVuotiInRighe CalcolaResiVuotiRighe(const Documento& doc, const RigheVuoti& vuoti) {
  ResiVuotiInRighe resi;
  resi.righeTenute = doc.Righe.Conta();
  // Walks back from the last row and stops at the first one that is not a container with a
  // negative quantity. With 8 rows of which the last two are returns, 6 are kept; a return row
  // higher up, above another kind of row, counts as kept.
  for (const ARTC* r = doc.Righe.Coda; r != nullptr; r = r->Paprec) {
    if (!CodiceCauzione(r->REC.CodArt.trimmed()) || r->REC.QTA1 >= 0.0) break;
    --resi.righeTenute;
  }
  QString quantita;
  QString codici;
  ElencaVuotiResi(quantita, vuoti, codici);
  // The two lists have the same number of entries, so testing one is enough.
  while (!codici.isEmpty()) {
    resi.codici << CampoSuccessivo(codici);
    resi.quantita << QStringLiteral("- ") + CampoSuccessivo(quantita).trimmed();
  }
  return resi;
}

double TotaliVuotiDoc(const RigheVuoti& righe, int tipoDoc) {
  // This amount comes from the document's rows, not from the containers, so it is carried over the
  // reset.
  const double importoRighe = TotVuoti.importoRighe;
  TotVuoti = TotaliVuoti{};
  TotVuoti.importoRighe = importoRighe;
  bool errore = false;
  const int q = CodFormatoQuantita;
  for (const RigaVuoti& r : righe) {
    const double rimanenza = Valore(r.rimanenza, q, errore);
    const double consegnati = Valore(r.consegnati, q, errore);
    const double resi = Valore(r.resi, q, errore);
    const double valore = Valore(r.valore, FormatoPrezzo(tipoDoc), errore);
    TotVuoti.rimanenze += rimanenza;
    TotVuoti.consegnati += consegnati;
    TotVuoti.resi += resi;
    TotVuoti.valoreRimanenze += rimanenza * valore;
    TotVuoti.valoreConsegnati += consegnati * valore;
    TotVuoti.valoreResi += resi * valore;
    // Adds up the amounts already written in the rows, unlike the values above, which are
    // multiplied afresh; CalcolaColonneVuoti must have run on the rows before.
    TotVuoti.importoFatturato += Valore(r.importo, FormatoImporto(), errore);
  }
  SegnalaDatiErrati(errore, QStringLiteral("Tabella Vuoti"));
  return TotVuoti.importoFatturato;
}

// Works on rows of its own, but overwrites the container totals in TotVuoti as it goes.
void PreparaStampaVuoti(const QString& lista, int tipoDoc) {
  AzzeraRigheEtichettaValore();
  RigheVuoti righe;
  CaricaVuotiDoc(lista, righe, tipoDoc);
  TotaliVuotiDoc(righe, tipoDoc);
  const TotaliVuoti& t = TotVuoti;
  const int q = CodFormatoQuantita;
  const int importo = FormatoImporto();
  AggiungiRigaEtichettaNumero(q, QStringLiteral("Quantità Totale Rimanenze Iniziali"), t.rimanenze);
  AggiungiRigaEtichettaNumero(q, QStringLiteral("Quantità Totale Cauzione consegnate e fatturate"),
                              t.consegnati);
  AggiungiRigaEtichettaNumero(q, QStringLiteral("Quantità Totale Resi fatturati"), t.resi);
  AggiungiRigaEtichettaNumero(q, QStringLiteral("Quantità Totale Saldo = Cauzione-Resi"),
                              t.consegnati - t.resi);
  // With 10 held, 5 delivered and 3 returned, the balance line above gives 2 and this one 12.
  AggiungiRigaEtichettaNumero(
      q, QStringLiteral("Quantità Totale Vuoti = Rimanenze+Consegnati-Resi"),
      t.rimanenze + t.consegnati - t.resi);
  AggiungiRigaEtichettaNumero(importo, QStringLiteral("Importo delle Rimanenze Iniziali"),
                              t.valoreRimanenze);
  AggiungiRigaEtichettaNumero(importo, QStringLiteral("Importo delle Cauzioni consegnate e fatturate"),
                              t.valoreConsegnati);
  AggiungiRigaEtichettaNumero(importo, QStringLiteral("Importo dei Resi fatturati"), t.valoreResi);
  AggiungiRigaEtichettaNumero(importo, QStringLiteral("Importo Totale=(Cauzione-Resi)*Prezzo"),
                              t.importoFatturato);
  AggiungiRigaEtichettaNumero(
      importo, QStringLiteral("Importo Vuoti in Carico=(Rimanenze+Consegnati-Resi)*Prezzo"),
      t.valoreRimanenze + t.valoreConsegnati - t.valoreResi);
  AggiungiRigaEtichettaValore(QStringLiteral("-"), QString());
  AggiungiRigaEtichettaValore(QStringLiteral("-"), QString());
  struct Colonna {
    int indice;
    const char* nome;
  };
  // The order is that of the printed lines, with the total before the returns, so each entry
  // carries its column index. The names become part of the labels and differ from the grid's
  // headings.
  static constexpr Colonna colonne[] = {
      {VuotiNumero, "N."},
      {VuotiCodice, "Codice"},
      {VuotiDescrizione, "Descrizione"},
      {VuotiRimanenza, "Rimanenze Iniziali"},
      {VuotiConsegnati, "Consegnati"},
      {VuotiTotale, "Totale"},
      {VuotiResi, "Resi"},
      {VuotiFatturati, "Quantità Fatturata"},
      {VuotiValore, "Valore Unitario"},
      {VuotiImporto, "Importo Fatturato"},
      {VuotiValoreTotale, "Valore Totale Vuoti"}};
  // Lines go column by column, and 15 are written for each column whatever the number of
  // containers: missing rows give empty values. Containers after the fifteenth get no lines here
  // but are in the totals.
  for (const Colonna& c : colonne) {
    for (int riga = 1; riga <= 15; ++riga) {
      const QString valore = std::size_t(riga) <= righe.size()
                                 ? CampoVuoti(righe[std::size_t(riga) - 1], c.indice)
                                 : QString();
      // Gives labels such as "Tv3-Codice". The name is read as UTF-8 because of the accented
      // letter in "Quantità Fatturata".
      AggiungiRigaEtichettaValore(valore, QStringLiteral("Tv") + QString::number(riga) +
                                              QLatin1Char('-') + QString::fromUtf8(c.nome));
    }
  }
}

}  // namespace qo
