#include "document_lines/containers/container_lists.h"

#include "document_header/current_document.h"
#include "documents/store/deposits.h"
#include "documents/store/document_articles.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/grids/grid_columns.h"
#include "platform/grid.h"
#include "printing/custom_data.h"

#include <QStringList>

#include <algorithm>

namespace qo {

TotaliVuoti TotVuoti;

void AzzeraStatoListeVuoti() {
  TotVuoti = TotaliVuoti{};
}

namespace {

const QStringList& IntestazioniVuoti() {
  static const QStringList intestazioni{
      QStringLiteral("N."),       QStringLiteral("Codice"),    QStringLiteral("Descrizione"),
      QStringLiteral("Rim.Iniz."), QStringLiteral("Consegn."), QStringLiteral("Resi"),
      QStringLiteral("Qtà Fatt."), QStringLiteral("Totale"),    QStringLiteral("Val.Unit."),
      QStringLiteral("Imp.Fatt."), QStringLiteral("Val.Totale")};
  return intestazioni;
}

// The grid grown, when needed, so that it has the row.
void GarantisciRiga(platform::Griglia& griglia, int riga) {
  if (riga >= griglia.rowCount()) griglia.setRowCount(riga + 1);
}

// A quantity or value cell read with its format; a text that is no number sets errore.
double Valore(const platform::Griglia& griglia, int colonna, int riga, int codice, bool& errore) {
  return ConvertiRealeFlag(griglia.Cella(colonna, riga), codice, errore);
}

}  // namespace

QString VuotiAnagraficaInDoc(const QString& tabella) {
  QString resto = tabella;
  QString lista;
  while (!resto.isEmpty()) {
    const QString codice = CampoSuccessivo(resto);
    const QString quantita = CampoSuccessivo(resto);
    lista += FormattaCampo(codice) + FormattaCampo(quantita) + FormattaCampo(QString()) +
             FormattaCampo(QString()) + FormattaCampo(QString());
  }
  if (lista.isEmpty()) lista = QString(5, QLatin1Char('|'));
  return lista;
}

void CaricaVuotiDoc(const QString& lista, platform::Griglia& griglia) {
  griglia.setColumnCount(ColonneGrigliaVuoti);
  if (griglia.rowCount() < 2) griglia.setRowCount(2);
  griglia.ImpostaFisse(1, 5);
  griglia.Modello().Svuota(0, 0);
  griglia.Modello().ImpostaRiga(0, IntestazioniVuoti());
  if (lista.isEmpty()) return;
  QString resto = lista;
  bool errore = false;
  int riga = 0;
  const auto formattato = [&](const QString& testo, int codice) {
    QString risultato;
    FormattaTestoNumerico(testo, errore, codice, risultato, true);
    return risultato;
  };
  while (!resto.isEmpty()) {
    ++riga;
    GarantisciRiga(griglia, riga);
    griglia.ImpostaCella(VuotiCodice, riga, CampoSuccessivo(resto));
    griglia.ImpostaCella(VuotiRimanenza, riga, formattato(CampoSuccessivo(resto), CodFormatoQuantita));
    griglia.ImpostaCella(VuotiConsegnati, riga, formattato(CampoSuccessivo(resto), CodFormatoQuantita));
    griglia.ImpostaCella(VuotiResi, riga, formattato(CampoSuccessivo(resto), CodFormatoQuantita));
    griglia.ImpostaCella(VuotiValore, riga,
                         formattato(CampoSuccessivo(resto), FormatoPrezzo(TipoDocAttivo)));
  }
  SegnalaDatiErrati(errore, QStringLiteral("Vis_TabVuotiInDoc"));
  CalcolaColonneVuoti(griglia);
}

QString SalvaVuotiDoc(const platform::Griglia& griglia) {
  QString lista;
  for (int riga = 1; riga < griglia.rowCount(); ++riga) {
    if (griglia.Cella(VuotiCodice, riga).trimmed().isEmpty()) continue;
    for (int colonna : {VuotiCodice, VuotiRimanenza, VuotiConsegnati, VuotiResi, VuotiValore})
      lista += FormattaCampo(PulisciControlli(griglia.Cella(colonna, riga)));
  }
  return lista;
}

void CalcolaColonneVuoti(platform::Griglia& griglia) {
  const int q = CodFormatoQuantita;
  const int importo = FormatoImporto();
  for (int riga = 1; riga < griglia.rowCount(); ++riga) {
    const QString codice = griglia.Cella(VuotiCodice, riga);
    if (codice.trimmed().isEmpty()) continue;
    griglia.ImpostaCella(VuotiNumero, riga, QString::number(riga));
    const ELEM* articolo = CercaArticoloCodice(codice, 1);
    griglia.ImpostaCella(VuotiDescrizione, riga, DescrizioneArticoloStampa(articolo));
    if (griglia.Cella(VuotiValore, riga).trimmed().isEmpty() && articolo != nullptr) {
      QString valore;
      bool errore = false;
      FormattaTestoNumerico(CampoArticoloCodice(codice, 6), errore, FormatoPrezzo(TipoDocAttivo),
                            valore, true);
      griglia.ImpostaCella(VuotiValore, riga, valore);
    }
    const QString fatturati = SottraiTestiNumerici(griglia.Cella(VuotiConsegnati, riga),
                                                   griglia.Cella(VuotiResi, riga), q);
    const QString totale = SommaTestiNumerici(griglia.Cella(VuotiRimanenza, riga), fatturati, q);
    const QString valore = griglia.Cella(VuotiValore, riga);
    griglia.ImpostaCella(VuotiFatturati, riga, fatturati);
    griglia.ImpostaCella(VuotiTotale, riga, totale);
    griglia.ImpostaCella(VuotiImporto, riga, MoltiplicaTestiNumerici(fatturati, valore, importo));
    griglia.ImpostaCella(VuotiValoreTotale, riga, MoltiplicaTestiNumerici(totale, valore, importo));
  }
  AdattaTutteColonneJv(griglia);
}

void AggiornaVuotiDaRighe(int colonnaCodice, int colonnaQuantita, int colonnaImporto,
                          platform::Griglia& vuoti, const platform::Griglia& righe) {
  for (int riga = 1; riga < vuoti.rowCount(); ++riga) {
    if (vuoti.Cella(VuotiCodice, riga).trimmed().isEmpty()) continue;
    vuoti.ImpostaCella(VuotiConsegnati, riga, QString());
    vuoti.ImpostaCella(VuotiResi, riga, QString());
  }
  TotVuoti.importoRighe = 0.0;
  const int q = CodFormatoQuantita;
  for (int r = 1; r < righe.rowCount(); ++r) {
    const QString codice = righe.Cella(colonnaCodice, r).trimmed();
    if (codice.isEmpty() || !CodiceCauzione(codice)) continue;
    // The container's row, else the first row without a code.
    int dove = -1;
    for (int riga = 1; riga < vuoti.rowCount() && dove < 0; ++riga)
      if (vuoti.Cella(VuotiCodice, riga).trimmed().compare(codice, Qt::CaseInsensitive) == 0)
        dove = riga;
    for (int riga = 1; riga < vuoti.rowCount() && dove < 0; ++riga)
      if (vuoti.Cella(VuotiCodice, riga).trimmed().isEmpty()) dove = riga;
    if (dove < 0) {
      dove = std::max(vuoti.rowCount(), 1);
      GarantisciRiga(vuoti, dove);
    }
    vuoti.ImpostaCella(VuotiCodice, dove, codice);
    const double quantita = ConvertiReale(righe.Cella(colonnaQuantita, r), q);
    const double importo = ConvertiReale(righe.Cella(colonnaImporto, r), FormatoImporto());
    if (quantita > 0)
      vuoti.ImpostaCella(VuotiConsegnati, dove,
                         SommaTestoNumerico(vuoti.Cella(VuotiConsegnati, dove), q, quantita));
    else if (quantita < 0)
      vuoti.ImpostaCella(VuotiResi, dove,
                         SommaTestoNumerico(vuoti.Cella(VuotiResi, dove), q, -quantita));
    TotVuoti.importoRighe += importo;
    const double unitario = quantita == 0.0 ? 0.0 : importo / quantita;
    vuoti.ImpostaCella(VuotiValore, dove,
                       FormattaNumero(FormatoPrezzo(TipoDocAttivo), true, unitario));
  }
  CalcolaColonneVuoti(vuoti);
}

void ElencaVuotiResi(QString& quantita, const platform::Griglia& griglia, QString& codici) {
  for (int riga = 1; riga < griglia.rowCount(); ++riga) {
    const QString codice = griglia.Cella(VuotiCodice, riga);
    if (codice.trimmed().isEmpty()) continue;
    const QString resi = griglia.Cella(VuotiResi, riga);
    if (ConvertiReale(resi, CodFormatoQuantita) == 0.0) continue;
    codici += FormattaCampo(codice);
    quantita += FormattaCampo(resi);
  }
}

double TotaliVuotiDoc(const platform::Griglia& griglia) {
  const double importoRighe = TotVuoti.importoRighe;
  TotVuoti = TotaliVuoti{};
  TotVuoti.importoRighe = importoRighe;
  bool errore = false;
  const int q = CodFormatoQuantita;
  for (int riga = 1; riga < griglia.rowCount(); ++riga) {
    const double rimanenza = Valore(griglia, VuotiRimanenza, riga, q, errore);
    const double consegnati = Valore(griglia, VuotiConsegnati, riga, q, errore);
    const double resi = Valore(griglia, VuotiResi, riga, q, errore);
    const double valore = Valore(griglia, VuotiValore, riga, FormatoPrezzo(TipoDocAttivo), errore);
    TotVuoti.rimanenze += rimanenza;
    TotVuoti.consegnati += consegnati;
    TotVuoti.resi += resi;
    TotVuoti.valoreRimanenze += rimanenza * valore;
    TotVuoti.valoreConsegnati += consegnati * valore;
    TotVuoti.valoreResi += resi * valore;
    TotVuoti.importoFatturato += Valore(griglia, VuotiImporto, riga, FormatoImporto(), errore);
  }
  SegnalaDatiErrati(errore, QStringLiteral("Tabella Vuoti"));
  return TotVuoti.importoFatturato;
}

void PreparaStampaVuoti(const QString& lista) {
  AzzeraRigheEtichettaValore();
  platform::Griglia griglia(nullptr, "JvSg_Aus", ColonneGrigliaVuoti, 2, 1, 5);
  CaricaVuotiDoc(lista, griglia);
  TotaliVuotiDoc(griglia);
  const TotaliVuoti& t = TotVuoti;
  const int q = CodFormatoQuantita;
  const int importo = FormatoImporto();
  AggiungiRigaEtichettaNumero(q, QStringLiteral("Quantità Totale Rimanenze Iniziali"), t.rimanenze);
  AggiungiRigaEtichettaNumero(q, QStringLiteral("Quantità Totale Cauzione consegnate e fatturate"),
                              t.consegnati);
  AggiungiRigaEtichettaNumero(q, QStringLiteral("Quantità Totale Resi fatturati"), t.resi);
  AggiungiRigaEtichettaNumero(q, QStringLiteral("Quantità Totale Saldo = Cauzione-Resi"),
                              t.consegnati - t.resi);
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
  for (const Colonna& c : colonne) {
    for (int riga = 1; riga <= 15; ++riga) {
      const QString valore = riga < griglia.rowCount() ? griglia.Cella(c.indice, riga) : QString();
      AggiungiRigaEtichettaValore(valore, QStringLiteral("Tv") + QString::number(riga) +
                                              QLatin1Char('-') + QString::fromUtf8(c.nome));
    }
  }
}

}  // namespace qo
