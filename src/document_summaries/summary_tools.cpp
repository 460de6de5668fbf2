/*
 * Groups, prints and finds the common counterpart of summary rows, working on the cell texts of
 * TestoCellaRiepilogo rather than on raw fields. Grouping keeps the first row of each key, adds
 * the later ones into it through UnisciRigaRiep and removes their indices from the shown list,
 * while the rows themselves stay in the vector. Printing copies the shown columns into the shared
 * preview grid, sets the shared e-mail recipient and the totals, starts the print and then clears
 * the recipient, so these steps depend on their order.
 */
#include "document_summaries/summary_tools.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/dialogs/long_description.h"
#include "office/registry_mail.h"
#include "platform/grid.h"
#include "printing/text/grid_print.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"

#include <QHash>

#include <initializer_list>

namespace qo {

namespace {

bool TraRg(ColonnaRiep c, std::initializer_list<ColonnaRiep> elenco) {
  for (const ColonnaRiep x : elenco)
    if (x == c) return true;
  return false;
}

// The cells "Raggruppa" leaves on a grouped row when they are equal in all its documents.
bool ColonnaTenutaSeUguale(ColonnaRiep c) {
  // A column belongs here when one differing document must blank it. A blank stays blank in later
  // merges, because equality can then hold just with another blank.
  return TraRg(c, {ColonnaRiep::Data,        ColonnaRiep::Uscita,
                   ColonnaRiep::StatoFE,     ColonnaRiep::Segno1,
                   ColonnaRiep::Segno2,      ColonnaRiep::FileXml,
                   ColonnaRiep::DataConsSdi, ColonnaRiep::ConsegnaSdi,
                   ColonnaRiep::FileSdi,     ColonnaRiep::FE,
                   ColonnaRiep::Fasi,        ColonnaRiep::NomeDest,
                   ColonnaRiep::IndDest,     ColonnaRiep::CittaDest,
                   ColonnaRiep::PartitaIva,  ColonnaRiep::CodiceFiscale,
                   ColonnaRiep::Citta,       ColonnaRiep::Scadenze,
                   ColonnaRiep::InsUtente,   ColonnaRiep::ModUtente,
                   ColonnaRiep::Bollettario, ColonnaRiep::NumeroAnno,
                   ColonnaRiep::PercEsConai, ColonnaRiep::Indirizzo,
                   ColonnaRiep::Cap,         ColonnaRiep::Provincia,
                   ColonnaRiep::Zona});
}

// The amount columns "Raggruppa" adds up, as the summary's kind of columns has them (the VAT
// columns with one row per VAT rate are handled apart).
bool ColonnaSommata(const SchemaColonneRiep& s, ColonnaRiep c) {
  // These six are summed whatever the schema; the columns tested below depend on its flags.
  if (TraRg(c, {ColonnaRiep::Imponibile, ColonnaRiep::Imposta, ColonnaRiep::Totale,
                ColonnaRiep::Peso, ColonnaRiep::Omaggi, ColonnaRiep::Provvigione}))
    return true;
  if (s.Incassi && TraRg(c, {ColonnaRiep::Incassato, ColonnaRiep::Residuo})) return true;
  // With Ritenute set the answer is final here, and the CONAI flags are not looked at.
  if (s.Ritenute) return TraRg(c, {ColonnaRiep::RitAcc, ColonnaRiep::Contributi});
  if (s.Conai) {
    if (c == ColonnaRiep::Conai) return true;
    if (s.ConaiDettaglio && TraRg(c, {ColonnaRiep::PesoEsConai, ColonnaRiep::PesoAssConai,
                                      ColonnaRiep::TotConai, ColonnaRiep::ConaiEsente}))
      return true;
  }
  return false;
}

// The month figures of a row (taxable, tax, total per month 1..12; month 0 flags a date
// without a month), its own or those its grouping kept.
std::vector<std::array<double, 3>> MesiRiga(const RigaRiepilogo& r) {
  // Thirteen entries, slot 0 plus twelve months, mark a row that has already absorbed another; its
  // own Mese no longer describes all its amounts.
  if (r.MesiRaggruppo.size() == 13) return r.MesiRaggruppo;
  std::vector<std::array<double, 3>> mesi(13, std::array<double, 3>{0, 0, 0});
  const auto centesimi = [](double x) { return std::round(x * 100.0) / 100.0; };
  // Figures are rounded to cents before any adding, so 10.004 counts as 10.00. A month outside
  // 1..12 puts 1 in slot 0 and leaves the amounts out; adding two such rows gives 2 there, so the
  // slot counts them.
  if (r.Mese >= 1 && r.Mese <= 12)
    mesi[static_cast<std::size_t>(r.Mese)] = {centesimi(r.Imponibile), centesimi(r.Imposta),
                                              centesimi(r.Totale)};
  else
    mesi[0][0] = 1;
  return mesi;
}

// Row j merged into row i.
void UnisciRigaRiep(const SchemaColonneRiep& s, RigaRiepilogo& i, const RigaRiepilogo& j) {
  // Every cell is decided on the texts as both rows show them before anything changes.
  const int conta = s.Conta();
  // Indexed by schema position; slot 0, the row-number column, stays empty.
  std::vector<QString> ti(static_cast<std::size_t>(conta)), tj(static_cast<std::size_t>(conta));
  for (int p = 1; p < conta; ++p) {
    const ColonnaRiep k = s.Tipi[static_cast<std::size_t>(p)];
    ti[static_cast<std::size_t>(p)] = TestoCellaRiepilogo(s, k, i);
    tj[static_cast<std::size_t>(p)] = TestoCellaRiepilogo(s, k, j);
  }
  // Both weights must be worked out before Peso and ConaiScritto change below. A row without
  // ConaiScritto adds to neither: weight 100 with 30 exempt, merged with an unwritten row of 50,
  // gives 30 exempt and 70 subject, not 120.
  const double pesoEsente =
      (i.ConaiScritto ? PesoEsenteRiga(i) : 0.0) + (j.ConaiScritto ? PesoEsenteRiga(j) : 0.0);
  const double pesoAssoggettato = (i.ConaiScritto ? i.Peso - PesoEsenteRiga(i) : 0.0) +
                                  (j.ConaiScritto ? j.Peso - PesoEsenteRiga(j) : 0.0);
  // Taken while row i still holds its own figures; after the sums it would include j twice.
  const double residuo = ResiduoRiga(i) + ResiduoRiga(j);
  std::vector<std::array<double, 3>> mesi = MesiRiga(i);
  const std::vector<std::array<double, 3>> mesiJ = MesiRiga(j);
  for (std::size_t m = 0; m < 13; ++m)
    for (std::size_t k = 0; k < 3; ++k) mesi[m][k] += mesiJ[m][k];

  // The amounts the cells and the totals read are added up.
  i.Imponibile += j.Imponibile;
  i.Imposta += j.Imposta;
  i.Totale += j.Totale;
  i.ImpIncasso += j.ImpIncasso;
  i.RitAcc += j.RitAcc;
  i.Contributi += j.Contributi;
  i.ConaiContributo += j.ConaiContributo;
  i.ConaiLordo += j.ConaiLordo;
  i.ConaiScritto = i.ConaiScritto || j.ConaiScritto;
  i.Peso += j.Peso;
  i.Omaggi += j.Omaggi;
  i.Provvigione += j.Provvigione;
  i.ConProvvigione = i.ConProvvigione || j.ConProvvigione;
  // The four VAT slots are numbered from 1, so slot 0 is left alone.
  for (std::size_t n = 1; n <= 4; ++n) {
    i.ImponibiliIva[n] += j.ImponibiliIva[n];
    i.ImposteIva[n] += j.ImposteIva[n];
  }
  i.ResiduoRaggruppo = residuo;
  i.PesoEsenteRaggruppo = pesoEsente;
  // The 13 entries stored here are what MesiRiga recognises when a further row is merged into this
  // one.
  i.MesiRaggruppo = std::move(mesi);

  // Texts are keyed by column type, not by position, so they do not depend on the column order.
  const auto fissa = [&i](ColonnaRiep k, const QString& testo) {
    i.TestiRaggruppo.insert(static_cast<int>(k), testo);
  };
  const bool ivaSommata = s.RigaPerIva;
  for (int p = 1; p < conta; ++p) {
    const ColonnaRiep k = s.Tipi[static_cast<std::size_t>(p)];
    const QString& a = ti[static_cast<std::size_t>(p)];
    const QString& b = tj[static_cast<std::size_t>(p)];
    // Relies on the enum listing the twelve VAT columns consecutively in threes, rate first. Imp2
    // then gives n = 4, and 4 % 3 = 1 tells it from a rate, whose remainder is 0.
    const int n = static_cast<int>(k) - static_cast<int>(ColonnaRiep::Iva1);
    const bool colonnaIvaRiga = n >= 0 && n < 12;  // "IVA n", "Imp. n", "Tax n"
    if (k == ColonnaRiep::Progr || k == ColonnaRiep::Numero) {
      // Joined even when equal: "12" and "15" become "12+15".
      fissa(k, a + u'+' + b);
    } else if (k == ColonnaRiep::Nome) {
      // The first row's name stands for the group, even when the grouping is by another column and
      // the names differ.
      fissa(k, a);
    } else if (k == ColonnaRiep::Progressivo) {
      // The running residue is written again by the totals.
    } else if (k == ColonnaRiep::PesoEsConai || k == ColonnaRiep::PesoAssConai) {
      // These two weights are fixed as formatted text, or blank where the schema does not sum
      // them. The branch must come before the general ColonnaSommata test, which would catch them
      // and fix no text.
      if (ColonnaSommata(s, k))
        fissa(k, FormattaNumero(CodFormatoQuantita, true,
                                k == ColonnaRiep::PesoEsConai ? pesoEsente : pesoAssoggettato));
      else
        fissa(k, QString());
    } else if (ColonnaSommata(s, k)) {
      // Shown from the sums above.
    } else if (k == ColonnaRiep::Iva) {
      // The rate is kept just with one row per VAT rate and the same text on both sides.
      fissa(k, ivaSommata && a == b ? a : QString());
    } else if (colonnaIvaRiga) {
      // With one row per VAT rate all twelve columns are blanked; otherwise a rate survives if
      // equal, above amounts that are summed regardless.
      if (ivaSommata)
        fissa(k, QString());
      else if (n % 3 == 0)
        fissa(k, a == b ? a : QString());
      // "Imp. n" and "Tax n" are shown from the sums above.
    } else if (ColonnaTenutaSeUguale(k)) {
      fissa(k, a == b ? a : QString());
    } else {
      // A type in none of the lists is blanked even when both texts agree, so a new column has to
      // be added to a list above to survive grouping.
      fissa(k, QString());
    }
  }
}

}  // namespace

bool ColonnaRiepADestra(ColonnaRiep c) {
  // No type is in both this list and the centred one; a type in neither, such as Nome, gets no
  // alignment mark in print.
  return TraRg(c, {ColonnaRiep::Progr,       ColonnaRiep::Numero,       ColonnaRiep::Imponibile,
                   ColonnaRiep::Imposta,     ColonnaRiep::Totale,       ColonnaRiep::Incassato,
                   ColonnaRiep::Residuo,     ColonnaRiep::Progressivo,  ColonnaRiep::RitAcc,
                   ColonnaRiep::Contributi,  ColonnaRiep::Conai,        ColonnaRiep::Peso,
                   ColonnaRiep::PesoEsConai, ColonnaRiep::PesoAssConai, ColonnaRiep::TotConai,
                   ColonnaRiep::TotMerce,    ColonnaRiep::ConaiEsente,  ColonnaRiep::Provvigione,
                   ColonnaRiep::Colli,       ColonnaRiep::Imp1,         ColonnaRiep::Imp2,
                   ColonnaRiep::Imp3,        ColonnaRiep::Imp4,         ColonnaRiep::Tax1,
                   ColonnaRiep::Tax2,        ColonnaRiep::Tax3,         ColonnaRiep::Tax4});
}

bool ColonnaRiepCentrata(ColonnaRiep c) {
  return TraRg(c, {ColonnaRiep::Data,      ColonnaRiep::Uscita,      ColonnaRiep::Segno1,
                   ColonnaRiep::Segno2,    ColonnaRiep::DataConsSdi, ColonnaRiep::FE,
                   ColonnaRiep::FileSdi,   ColonnaRiep::Fasi,        ColonnaRiep::TipoDoc,
                   ColonnaRiep::DataRif,   ColonnaRiep::PercEsConai, ColonnaRiep::InsUtente,
                   ColonnaRiep::ModUtente, ColonnaRiep::Bollettario, ColonnaRiep::NumeroAnno,
                   ColonnaRiep::Iva,       ColonnaRiep::Cap,         ColonnaRiep::Iva1,
                   ColonnaRiep::Iva2,      ColonnaRiep::Iva3,        ColonnaRiep::Iva4,
                   ColonnaRiep::Provincia, ColonnaRiep::Zona,        ColonnaRiep::PercProvv});
}

QString EmailUnicoIntestatario(const SchemaColonneRiep& colonne,
                               const std::vector<const RigaRiepilogo*>& righe,
                               const AnagraficaRigaRiep& anagrafica, ELEM*& elemento,
                               RecArchivio*& archivio) {
  // Cleared before any early return, so a non-null elemento means that a counterpart was found.
  elemento = nullptr;
  archivio = nullptr;
  if (righe.empty()) return QString();
  const auto nome = [&colonne](const RigaRiepilogo& r) {
    return TestoCellaRiepilogo(colonne, ColonnaRiep::Nome, r).trimmed();
  };
  const QString primo = nome(*righe.front());
  if (primo.isEmpty()) return QString();
  for (std::size_t k = 1; k < righe.size(); ++k) {
    const QString altro = nome(*righe[k]);
    // "Alfa", a blank and "ALFA " agree; one different name ends the search with no recipient.
    if (!altro.isEmpty() && altro.compare(primo, Qt::CaseInsensitive) != 0) return QString();
  }
  // Calling an empty std::function would throw, so a missing lookup counts as no counterpart.
  if (!anagrafica) return QString();
  RecArchivio* a = nullptr;
  // The names agree by now, so the first row's document stands for all of them.
  ELEM* e = anagrafica(*righe.front(), a);
  if (e == nullptr || a == nullptr) return QString();
  // Set before the address is looked for: the caller can get a counterpart together with an empty
  // address.
  elemento = e;
  archivio = a;
  if (a->DAT.iNcEmail <= 0) return QString();
  return LeggiCampoElementoPulito(a, e, a->DAT.iNcEmail).trimmed();
}

void StampaRiepilogo(const SchemaColonneRiep& colonne,
                     const std::vector<const RigaRiepilogo*>& righe, int tipo,
                     const QString& titolo, bool conEmail, const DatiStampaRiepilogo& dati,
                     QString& configurazione) {
  // The columns shown, in grid order, copied into the preview's grid.
  std::vector<int> posizioni;
  for (const int p : dati.colonne)
    if (p >= 0 && p < colonne.Conta()) posizioni.push_back(p);
  // With no valid column the print ends here, before the shared grid, the recipient or
  // configurazione is touched.
  if (posizioni.empty()) return;
  platform::Griglia& g = GrigliaAnteprima();
  // Row 0 holds the headings, so data row n goes to grid row n + 1.
  g.setRowCount(static_cast<int>(righe.size()) + 1);
  g.setColumnCount(static_cast<int>(posizioni.size()));
  // Both sets are indexed by printed column k, not by schema position p: for columns 0, 3, 5 the
  // last one is k = 2.
  InsiemeColonne destra, centro;
  for (std::size_t k = 0; k < posizioni.size(); ++k) {
    const int p = posizioni[k];
    const int x = static_cast<int>(k);
    g.ImpostaCella(x, 0, colonne.Intestazioni[p]);
    // The number column is counted afresh from the rows passed in, so it runs without gaps even
    // after rows were merged away.
    if (p == 0) {
      centro.set(k);
      for (std::size_t n = 0; n < righe.size(); ++n)
        g.ImpostaCella(x, static_cast<int>(n) + 1, InteroInTestoVuoto(static_cast<int>(n) + 1));
      continue;
    }
    const ColonnaRiep tipoColonna = colonne.Tipi[static_cast<std::size_t>(p)];
    if (ColonnaRiepADestra(tipoColonna))
      destra.set(k);
    else if (ColonnaRiepCentrata(tipoColonna))
      centro.set(k);
    for (std::size_t n = 0; n < righe.size(); ++n)
      g.ImpostaCella(x, static_cast<int>(n) + 1,
                     TestoCellaRiepilogo(colonne, tipoColonna, *righe[n]));
  }

  // The recipient of the preview's e-mail: the one counterpart of the list, if any.
  AzzeraAnagraficaEmail();
  // Emptied also without conEmail, so that a print of the commissions does not inherit an earlier
  // recipient.
  DestinatarioEmailGriglia.clear();
  if (conEmail) {
    ELEM* elemento = nullptr;
    RecArchivio* archivio = nullptr;
    const QString email =
        EmailUnicoIntestatario(colonne, righe, dati.anagrafica, elemento, archivio);
    // Tested apart from the address, which may be empty although the counterpart was found.
    if (elemento != nullptr) ImpostaAnagraficaEmail(elemento, archivio);
    ImpostaDestinatarioEmail(email);
    DestinatarioEmailGriglia = email;
  }

  // The totals block under the list goes to the final notes of the print.
  bool noteFinali = false;
  // Must run before the print, which is told through noteFinali whether there are notes to add.
  if (dati.totali)
    noteFinali = StampaTotaliRiepilogo(dati.testiTotali, dati.stampareTotali, dati.altriTotali);

  QString titoloStampa;
  PrefissoDataStampa(titoloStampa);
  // The caption is appended after the prefix call, so the date comes first.
  titoloStampa += titolo;
  // Changes the caller's string, so the default is there again at the next print.
  if (configurazione.trimmed().isEmpty()) configurazione = QStringLiteral("SSSSSSSSSSSSSSS");
  // Type 4 prints as number 408 with the e-mail recipient and 453 without.
  StampaGrigliaTesto(TabellaDaGriglia(g), 100 * tipo + (conEmail ? 8 : 53), 0, -1, 0,
                     static_cast<int>(righe.size()), 0, InsiemeColonne(), destra, centro, true,
                     configurazione, titoloStampa, false, noteFinali);

  // Cleared once the print call has returned, so the next user of the preview does not find this
  // recipient.
  AzzeraAnagraficaEmail();
  DestinatarioEmailGriglia.clear();
}

void RaggruppaRigheRiepilogo(const SchemaColonneRiep& colonne, std::vector<RigaRiepilogo>& righe,
                             std::vector<int>& mostrate, ColonnaRiep colonna) {
  // Data columns start at position 1, so 0 offers no key and both lists stay as they are.
  if (colonne.Posizione(colonna) == 0) return;
  // The first row of each key, in grid order; a later row of the same key merges into it.
  QHash<QString, int> prime;
  // With rows 4, 7, 2, 9 shown and keys A, B, A, blank, row 2 merges into row 4 and 4, 7, 9
  // remain.
  std::vector<int> restano;
  restano.reserve(mostrate.size());
  for (const int indice : mostrate) {
    RigaRiepilogo& r = righe[static_cast<std::size_t>(indice)];
    // The key is the exact text: unlike in the e-mail search, case and outer blanks tell two keys
    // apart.
    const QString chiave = TestoCellaRiepilogo(colonne, colonna, r);
    if (chiave.trimmed().isEmpty()) {
      // Rows with a blank key have nothing in common to group by, so each stays on its own.
      restano.push_back(indice);
      continue;
    }
    const auto prima = prime.constFind(chiave);
    if (prima == prime.constEnd()) {
      prime.insert(chiave, indice);
      restano.push_back(indice);
      continue;
    }
    // mostrate must list an index once; a repeated one would merge the row into itself and double
    // its amounts. No row is erased, so the stored indices and the reference r stay valid.
    UnisciRigaRiep(colonne, righe[static_cast<std::size_t>(*prima)], r);
    // The amounts now live in the first row too, so whatever adds up the whole vector has to skip
    // hidden rows.
    r.Nascosta = true;
  }
  mostrate = std::move(restano);
}

}  // namespace qo
