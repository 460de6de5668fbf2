// The lines of the FatturaPA body (DettaglioLinee of an ordinary invoice, DatiBeniServizi of
// a simplified one), the cost lines, the nature rule and the VAT summary (DatiRiepilogo).

#include "einvoice/writer/writer_frame.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_row_services.h"
#include "documents/store/document_totals.h"
#include "documents/store/row_codes.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/tables/einvoice_code_tables.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/lookup_tables.h"

#include <cmath>
#include <vector>

namespace qo::scrittura_fe {

namespace {

// Source of the text ScriviNatura splits into nature code and legal reference. A reader supplied
// in the settings replaces the VAT table entirely, with no fallback when it returns nothing. Code
// 0 gives an empty text, so it can never carry a nature.
QString TestoTabellaIva(const Scrittore& s, double codice) {
  if (codice == 0.0) return {};
  if (s.impostazioni.descrizioneIva) return s.impostazioni.descrizioneIva(codice).trimmed();
  QString natura, descrizione;
  DatiAliquotaIva(codice, natura, descrizione);
  return (natura + QLatin1Char(' ') + descrizione).trimmed();
}

// The nature rule for a VAT code: Natura written when the VAT table's text begins with a
// nature code (N1..N7...), with its errors.
void ScriviNatura(Scrittore& s, double codice) {
  const QString d = TestoTabellaIva(s, codice);
  // Only the first word is tested, and only its first two characters: "N2.1" and "N7" pass, "N8"
  // or a lower-case "n4" do not.
  const QString w = d.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
  if (w.size() >= 2 && w.at(0) == u'N' && w.at(1) >= u'1' && w.at(1) <= u'7') {
    s.ElementoOpz("Natura", w, 4, 2);
    // d is already trimmed, so its first blank comes right after the nature code: "N4 Esente art.
    // 10" leaves "Esente art. 10" as the reference.
    const qsizetype blank = d.indexOf(QLatin1Char(' '));
    s.riferimentoNatura = blank < 0 ? d : d.mid(blank).trimmed();
    s.naturaScritta = true;
    // A containment test, so that subcodes such as "N6.3" are caught as well as plain "N6".
    if (w.contains(QLatin1String("N6")) && s.testata.SplitPaymentOk)
      s.Errore(QStringLiteral(
          "Codice 00420 - 2.2.2.2. natura con valore N6( inversione contabile) a fronte di 2.2.2.7 "
          "Esigibilità iva uguale a S ( scissione pagamenti)"));
    if (s.testata.DAA > 2020 && NaturaGenericaDismessa(w))
      s.Errore(QString::fromUtf8("Codice 00445 – Dal primo gennaio 2021 non è più ammesso il "
                                 "valore generico ") +
               w + QString::fromUtf8(" come codice natura dell’operazione."));
  } else {
    // Both fields live in the frame and outlast the call. Without this reset a taxed line or
    // summary would inherit the reference text of the exempt one written before it.
    s.riferimentoNatura.clear();
    s.naturaScritta = false;
  }
  // Zero and negative codes (the -11 and -13 used further down, for example) are the ones that
  // need a nature; a positive code must not have one. Both checks only record an error, the
  // element is already written.
  if (codice <= 0 && !s.naturaScritta)
    s.Errore(QStringLiteral("Codice 00400 - Sulla riga di dettaglio con aliquota IVA pari a zero "
                            "deve essere presente il campo Natura (non sono ammesse righe solo "
                            "descrittive)."));
  if (codice > 0 && s.naturaScritta)
    s.Errore(QString::fromUtf8("Codice 00401 – Sulla riga di dettaglio con aliquota IVA diversa "
                               "da zero non deve essere presente il campo Natura."));
  if (s.naturaScritta && s.riferimentoNatura.isEmpty())
    s.Errore(QStringLiteral("Nella tabella IVA va specificato oltre al codice (N1..N7) anche "
                            "norma di riferimento della Natura dell'esenzione (escluse ex art. 15 "
                            "... regime del margine)"));
}

// Takes the VAT out of an amount only when the document's prices include it: at a rate of 22, 122
// becomes 100. Amounts handed to the row writer must therefore follow the document's price
// convention.
double SenzaIva(const Scrittore& s, double valore, double codice) {
  return s.impostazioni.prezziIvaInclusa ? valore / (1 + NormalizzaPerc(codice) / 100) : valore;
}

// The line's VAT code is subject to withholding.
bool CodiceConRitenuta(const Scrittore& s, double codice) {
  // The excluded ranges are tested on the absolute value, both ends included: 250 and -250 are
  // refused alike. Of the rest, a positive code is subject to withholding and a negative one only
  // if the settings say so.
  const double a = std::fabs(codice);
  if (codice == 0 || (a >= 200 && a <= 299) || (a >= 400 && a <= 499)) return false;
  return codice > 0 || s.impostazioni.ritenutaSuCodiciNegativi;
}

// An additional column of the row (1..12); empty for any other number.
QString ColonnaAgg(const Rec_DettFatt2v& r, int colonna) {
  // The range check also protects the array access: column numbers come from the settings, where
  // one outside the range simply yields no text.
  return colonna >= 1 && colonna <= NumColonneAggDoc ? r.ColAgg2[colonna].trimmed() : QString();
}

// Writes one AltriDatiGestionali block for each configured group of columns that has a text, a
// number or a date on this row; a type alone does not open a block.
void AltriDatiDaColonne(Scrittore& s, const Rec_DettFatt2v& r) {
  for (const auto& c : s.impostazioni.altriDati) {
    const QString testo = ColonnaAgg(r, c.testo);
    const QString numero = ColonnaAgg(r, c.numero);
    const QString data = ColonnaAgg(r, c.data);
    if (testo.isEmpty() && numero.isEmpty() && data.isEmpty()) continue;
    // The default type applies only when no valid type column is configured. A configured column
    // that is blank on the row gives an empty type, which Elemento reports as missing mandatory
    // data.
    const QString tipo = c.tipo >= 1 && c.tipo <= NumColonneAggDoc ? ColonnaAgg(r, c.tipo)
                                                                     : c.tipoDefault;
    s.Apri("AltriDatiGestionali", QStringLiteral("2.2.1.16"));
    // Cut here first, so a long column text is shortened to ten characters before Elemento applies
    // its size rules.
    s.Elemento("TipoDato", tipo.left(10), 10, 1);
    s.ElementoOpz("RiferimentoTesto", testo, 60, 1);
    double valore = 0;
    if (!numero.isEmpty()) {
      bool errore = false;
      valore = ConvertiRealeFlag(numero, 32, errore);
      // An unreadable number does not stop the block: the error is recorded and the value goes
      // back to zero, the same as for an empty column, while text and date are still written.
      if (errore) {
        s.Errore(QStringLiteral("Valore numerico errato"));
        valore = 0;
      }
    }
    s.ElementoOpz("RiferimentoNumero", ImportoXmlVuotoSeZero(32, valore), 21, 4);
    s.ElementoOpz("RiferimentoData", s.Data(data), 10, 10);
    s.Chiudi();
  }
}

// Splits the row's notes at each bar, and each entry at its first colon, into type and text.
// "Colore: rosso|Fragile" gives type "Colore" with text "rosso", then type "Descriz." with text
// "Fragile". Later colons stay in the text, as in "Ora: 10:30".
void AltriDatiDaNote(Scrittore& s, const QString& note) {
  for (const QString& grezzo : note.split(QLatin1Char('|'))) {
    const QString voce = grezzo.trimmed();
    const qsizetype duePunti = voce.indexOf(QLatin1Char(':'));
    QString tipo, testo;
    if (duePunti >= 0 && !voce.mid(duePunti + 1).trimmed().isEmpty()) {
      tipo = voce.left(duePunti).trimmed();
      testo = voce.mid(duePunti + 1).trimmed();
    } else {
      tipo = QStringLiteral("Descriz.");
      // A colon with nothing after it is dropped and the words before it become the text:
      // "Fragile:" is written as "Fragile" under "Descriz.".
      testo = duePunti >= 0 ? voce.left(duePunti).trimmed() : voce;
    }
    // Skips the empty pieces left by doubled or trailing bars, and an entry made of a colon alone.
    if (testo.isEmpty()) continue;
    s.Apri("AltriDatiGestionali", QStringLiteral("2.2.1.16"));
    s.Elemento("TipoDato", tipo, 10, 1);
    s.ElementoOpz("RiferimentoTesto", testo, 60, 1);
    s.Chiudi();
  }
}

// A field of the row's article: through the settings' reader, or the articles registry.
QString CampoArticoloRiga(const Scrittore& s, ARTC& riga, int campo) {
  // The settings' reader takes precedence, so the articles registry is not consulted when one is
  // given. A row whose article is not found gives an empty field.
  if (s.impostazioni.campoArticolo) return s.impostazioni.campoArticolo(riga, campo).trimmed();
  const ELEM* articolo = ArticoloDellaRiga(&riga);
  return articolo == nullptr
             ? QString()
             : LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, campo).trimmed();
}

// CodiceValore of a row by the document type's source: the row's code, the article's bar code
// (field 2) or its supplier code (field 14).
QString CodiceValoreRiga(const Scrittore& s, ARTC& riga) {
  // There is no fallback from one source to another: an article without a bar code gives an empty
  // value, and the mandatory CodiceValore then records an error even though the row has its own
  // code.
  switch (s.impostazioni.fonteCodiceArticolo) {
    case 1:
      return CampoArticoloRiga(s, riga, 2);
    case 2:
      return CampoArticoloRiga(s, riga, 14);
    default:
      return riga.REC.CodArt;
  }
}

// One row as a line of the file (w: the withholding mark allowed, h: header discounts).
void ScriviRigaDettaglio(Scrittore& s, ARTC& riga, bool w, bool h) {
  const Rec_DettFatt2v& r = riga.REC;
  const Rec_TestFatt2v& t = s.testata;
  // Marks that a detail line is in progress. Every return of this function must clear it again,
  // the early ones included.
  s.lineaDettaglio = true;
  // Recomputed from quantity, price and row discounts instead of using the stored amount; the
  // tests and totals below read it. This writes into the row, which is why callers pass a copy or
  // a row built on the spot.
  riga.Importo3 = r.QTA1 * r.PRZ * FattoreSconti(r.SC1, r.SC2, r.SC_3);
  // A row with neither quantity nor VAT code is dropped unless righeSenzaValore is 3. The test
  // comes before the counter moves, so skipped rows leave no gap in NumeroLinea.
  if (!RigaSignificativa(&riga) ||
      !(s.impostazioni.righeSenzaValore == 3 || r.QTA1 != 0 || r.IVA3 != 0)) {
    s.lineaDettaglio = false;
    return;
  }
  ++s.lineeScritte;
  s.numeroLinea = s.lineeScritte;
  // A purely descriptive row has no price, amount or VAT code, yet the file wants a rate on each
  // line, so it borrows the code prepared by ScriviLineeERiepilogo. A priced row without a code
  // keeps 0 and gets the missing nature error.
  const bool descrittiva = r.PRZ == 0 && riga.Importo3 == 0 && r.IVA3 == 0;
  const double codice = descrittiva ? s.codiceRigheDescrittive : r.IVA3;
  const QString aliquota = Percentuale(s, NormalizzaPerc(codice));

  if (s.semplificata) {
    s.Apri("DatiBeniServizi");
    s.Elemento("Descrizione", r.DSCR, 1000, 1);
    // The simplified invoice shows the amount with VAT whatever the price convention: at 22%, a
    // net 100 and a VAT-inclusive 122 both give 122.
    const double a = SenzaIva(s, riga.Importo3, codice);
    s.Elemento("Importo", ImportoXml(12, a + a * NormalizzaPerc(codice) / 100), 15, 4);
    s.Apri("DatiIVA", QStringLiteral("2.2.3"));
    s.ElementoOpz("Aliquota", aliquota, 6, 4);
    s.aliquoteScritte += aliquota + QLatin1Char('|');
    s.Chiudi();
    // Called after DatiIVA is closed, so Natura is written beside it and not inside it. The call
    // also sets riferimentoNatura, which the next line writes.
    ScriviNatura(s, codice);
    s.ElementoOpz("RiferimentoNormativo", s.riferimentoNatura, 100, 1);
    s.Chiudi();
    s.lineaDettaglio = false;
    return;
  }

  s.Apri("DettaglioLinee", QStringLiteral("2.2.1"));
  s.Elemento("NumeroLinea", QString::number(s.lineeScritte), 4, 1);
  const bool omaggio = RigaOmaggio(&riga);
  // Marked as "SC" only when the gift has no amount. A gift with quantity and price keeps both and
  // is brought to zero by a 100% discount further down.
  if (omaggio && riga.Importo3 == 0) s.ElementoOpz("TipoCessionePrestazione", QStringLiteral("SC"), 2, 2);
  if (s.impostazioni.codiceArticolo && !r.CodArt.trimmed().isEmpty()) {
    QString tipo = s.dati.Cbt_TipCod5;
    if (tipo.trimmed().isEmpty()) tipo = VociTipoCodiceArticolo().first();
    s.Apri("CodiceArticolo", QStringLiteral("2.2.1.3"));
    s.Elemento("CodiceTipo", tipo, 35, 1);
    const QString codice = CodiceValoreRiga(s, riga);
    // Starts as the full code, so there is a value to write whether or not the suffix is to be
    // removed.
    QString valore = codice;
    if (s.impostazioni.codiceSenzaSuffisso) CodiceSenzaSuffisso(codice, valore);
    s.Elemento("CodiceValore", valore, 35, 1);
    s.Chiudi();
  }
  // Opening CodiceArticolo replaced the current label; it is set back so that errors on the
  // remaining fields are reported under the line itself.
  s.etichetta = QStringLiteral("2.2.1 <DettaglioLinee>");
  s.Elemento("Descrizione", r.DSCR, s.impostazioni.versione == 0 ? 100 : 1000, 1);
  double q = r.QTA1;
  // Rounded to eight decimals, so a VAT-inclusive price of 10 at 22% becomes 8.19672131.
  double u = std::round(SenzaIva(s, r.PRZ, codice) * 1e8) / 1e8;
  // Moves the minus sign from quantity to price: -2 at 10 becomes 2 at -10, and the product stays
  // -20. Below, a quantity is still negative only when the price was zero or negative too, and
  // that is reported as an error.
  if (q < 0 && u > 0) {
    q = -q;
    u = -u;
  }
  if (q < 0) s.Errore(QString::fromUtf8("Valorizzare in negativo il Prezzo Unitario, non la Quantità"));
  if (q == 0 && u != 0)
    s.Errore(QString::fromUtf8("La Quantità non risulta valorizzata mentre il Prezzo Unitario si"));
  s.ElementoOpz("Quantita", ImportoXmlVuotoSeZero(32, q), 21, 4);
  s.ElementoOpz("UnitaMisura", r.UM3, 10, 1);
  s.ElementoOpz("DataInizioPeriodo", s.Data(ColonnaAgg(r, s.impostazioni.colonnaInizioPeriodo)), 10, 10);
  s.ElementoOpz("DataFinePeriodo", s.Data(ColonnaAgg(r, s.impostazioni.colonnaFinePeriodo)), 10, 10);
  s.Elemento("PrezzoUnitario", ImportoXml(32, u), 21, 4);
  // Row discounts by the document type's discount mode, and the line total.
  const QString etSconto = QStringLiteral("2.2.1.10");
  // Already net of the row discounts, since Importo3 includes their factor. The percentage and
  // cascade modes below only write the discount blocks and must not reduce p again.
  double p = SenzaIva(s, riga.Importo3, codice);
  if (omaggio) {
    // A gift: one 100% discount when it has a quantity and a price, and no total.
    if (r.QTA1 != 0 && r.PRZ != 0) ScriviScontoPerc(s, etSconto, 100);
    p = 0;
  } else switch (s.impostazioni.modoSconto) {
    case 1: {
      // The three row discounts as one amount per unit. With a price of 50, quantity 2 and a
      // factor of 0.9, d is 5 and the total (50 - 5) * 2 = 90. Here the total is rebuilt from the
      // rounded price, so it agrees with the figures written.
      const double d = u - FattoreSconti(r.SC1, r.SC2, r.SC_3) * u;
      p = (u - d) * q;
      ScriviScontoImporto(s, etSconto, d);
      break;
    }
    case 2: {
      // One variable passed by reference through the three calls, so each step can work on what
      // the previous one left; their order matters.
      double base = u;
      ScriviScontoCascata(s, base, etSconto, r.SC1);
      ScriviScontoCascata(s, base, etSconto, r.SC2);
      ScriviScontoCascata(s, base, etSconto, r.SC_3);
      break;
    }
    default:
      ScriviScontoPerc(s, etSconto, r.SC1);
      ScriviScontoPerc(s, etSconto, r.SC2);
      ScriviScontoPerc(s, etSconto, r.SC_3);
  }
  // Header discounts are spread on the document's rows only; cost lines pass h as false and keep
  // their full amount.
  if (h && (t.ScontoPercAgg != 0 ||
            (s.impostazioni.scontiTestataSommati &&
             (t.ScontoPerc1 != 0 || t.SCONTO2PERC != 0 || t.SCONTO3PERC != 0)))) {
    const QString et = QStringLiteral("2.1.1.8");
    if (s.impostazioni.scontiTestataSommati &&
        (t.ScontoPerc1 != 0 || t.SCONTO2PERC != 0 || t.SCONTO3PERC != 0)) {
      ScriviScontoPerc(s, et, t.ScontoPerc1);
      ScriviScontoPerc(s, et, t.SCONTO2PERC);
      ScriviScontoPerc(s, et, t.SCONTO3PERC);
      // Applied one after the other, not added up: 10% and 5% on 100 leave 85.5, and a further
      // ScontoPercAgg of 2% leaves 83.79.
      p = p * (1 - t.ScontoPerc1 / 100) * (1 - t.SCONTO2PERC / 100.0) * (1 - t.SCONTO3PERC / 100.0);
    }
    ScriviScontoPerc(s, et, t.ScontoPercAgg);
    p = p * (1 - t.ScontoPercAgg / 100);
  }
  s.Elemento("PrezzoTotale", ImportoXml(32, std::round(p * 1e8) / 1e8), 21, 4);
  s.Elemento("AliquotaIVA", aliquota, 6, 4);
  // Collects the rates between bars, as in "|22.00|10.00|", for the check that ScriviRiepilogoIva
  // makes on rates absent from the lines.
  s.aliquoteScritte += aliquota + QLatin1Char('|');
  if (w && t.TotaleRitAcc != 0 && CodiceConRitenuta(s, codice))
    s.ElementoOpz("Ritenuta", QStringLiteral("SI"), 2, 2);
  ScriviNatura(s, codice);
  const int colRif = s.impostazioni.colonnaRifAmministrazione;
  // A valid configured column wins even when it is blank on this row; the document's own reference
  // is used only when no such column is set.
  s.ElementoOpz("RiferimentoAmministrazione",
                colRif >= 1 && colRif <= NumColonneAggDoc ? ColonnaAgg(r, colRif)
                                                          : s.dati.Ed_Rif_22115,
                20, 1);
  AltriDatiDaColonne(s, r);
  // Cleared as soon as it is used, so only the first line actually written carries the
  // contribution. Skipped rows return earlier and do not consume it.
  if (s.segnoContributo) {
    s.segnoContributo = false;
    s.Apri("AltriDatiGestionali", QStringLiteral("2.2.1.16"));
    s.Elemento("TipoDato", QStringLiteral("CASSA-PREV"), 10, 1);
    s.ElementoOpz("RiferimentoTesto",
                  QStringLiteral("TC07 - ENASARCO (") +
                      ImportoXml(12, std::fabs(t.PercContrb3)) + QStringLiteral("%)"),
                  60, 1);
    s.ElementoOpz("RiferimentoNumero", ImportoXml(12, t.TotaleContrb), 21, 4);
    s.Chiudi();
  }
  AltriDatiDaNote(s, riga.Note_FE);
  s.Chiudi();
  s.lineaDettaglio = false;
}

// Writes a cost through the same path as a real row, by filling a temporary one, so it gets the
// next line number and the same VAT and nature checks. It takes neither withholding nor header
// discounts.
void ScriviRigaSpesa(Scrittore& s, const QString& etichetta, double codice, double importo,
                     double quantita = 1) {
  ARTC riga;
  riga.REC.DSCR = etichetta;
  riga.REC.QTA1 = quantita;
  riga.REC.PRZ = importo;
  riga.REC.IVA3 = codice;
  ScriviRigaDettaglio(s, riga, false, false);
}

// The CONAI materials of the document: its bands (the articles' CONAI rate, material
// and unit weight) with the material's description from the lookup table of the articles'
// material field. A material's own exemption is the current customer's for its material when
// the customer has one per material; otherwise it is the document's.
std::vector<ImpostazioniFatturaXml::MaterialeConai> MaterialiConaiDocCorrente(
    const Documento& doc) {
  std::vector<ImpostazioniFatturaXml::MaterialeConai> materiali;
  RecArchivio* clienti = ArchivioClienti;
  ELEM* cliente = clienti != nullptr ? clienti->PElemtr : nullptr;
  // The grouping marks the rows it reads: a copy keeps the caller's document as it is.
  Documento righe = doc;
  // Must run before the loop: it returns how many bands there are, and the loop reads the band
  // arrays from 1 to n. These are shared, not local, so another grouping would replace them.
  const int n = RaggruppaEsenzioneConai(righe, clienti, cliente);
  if (n == 0) return materiali;
  const bool perMateriale = ArticoliConai && cliente != nullptr && clienti->DAT.NumEsenzConai > 1;
  QString tabella;
  if (const RecArchivio* articoli = ArchivioArticoli) {
    const int posizione = NumCampoAttivo(articoli, 53);
    // The table name is read one position after the field's number, so the upper bound is checked
    // on posizione + 1.
    if (posizione >= 1 && posizione + 1 <= articoli->Arita)
      tabella = articoli->DatiCampi[std::size_t(posizione + 1)].NFTAB.trimmed();
  }
  // Loaded once, ahead of the loop that asks for the descriptions.
  if (!tabella.isEmpty()) LeggiTabella(PercorsoTabella(tabella), true, true);
  for (int i = 1; i <= n; ++i) {
    ImpostazioniFatturaXml::MaterialeConai m;
    m.esenzione = perMateriale ? PercEsenzioneConaiFascia(i) : doc.Testata.REC.PercEsenzCONAI;
    m.contributo = ContributoFasceConai[std::size_t(i)];
    m.peso = PesoFasceConai[std::size_t(i)];
    // Without a table or a key the description stays empty, and ScriviRigheConai falls back to the
    // sundry costs' label.
    if (!tabella.isEmpty() && ChiaviFasceConai[std::size_t(i)] != 0)
      m.descrizione = DescrizioneCodiceTabella(
          QString(), QString::number(ChiaviFasceConai[std::size_t(i)]), QString());
    materiali.push_back(m);
  }
  return materiali;
}

// The sundry costs as one line per CONAI material, at its contribution less its exemption and
// its weight as quantity, and a last line with what the materials do not account for. False
// when the document has no material or is wholly exempt: nothing was written.
bool ScriviRigheConai(Scrittore& s, double importo) {
  const Rec_TestFatt2v& t = s.testata;
  if (t.PercEsenzCONAI >= 100) return false;
  auto materiali = s.impostazioni.materialiConai ? s.impostazioni.materialiConai(s.doc)
                                                 : MaterialiConaiDocCorrente(s.doc);
  // A material with no weight or no contribution (the band of the rows without CONAI) adds
  // nothing; as a line its price without a quantity would be refused.
  std::erase_if(materiali, [](const auto& m) { return m.peso == 0 || m.contributo == 0; });
  if (materiali.empty()) return false;
  const QString& etichetta = s.impostazioni.etichettaSpeseVarie;
  double somma = 0;
  for (const auto& m : materiali) {
    // With a single material left the document's exemption applies, even if the material carries
    // its own.
    const double esenzione = materiali.size() > 1 ? m.esenzione : t.PercEsenzCONAI;
    // A contribution of 0.10 with 20% exemption gives a price of 0.08, and 50 of weight makes a
    // line of 4. When prices include VAT it is added here, because the row writer takes it out
    // again.
    double prezzo = (1 - esenzione / 100) * m.contributo;
    if (s.impostazioni.prezziIvaInclusa) prezzo *= FattorePerc(t.IVAVARIE);
    ScriviRigaSpesa(s,
                    m.descrizione.trimmed().isEmpty()
                        ? etichetta
                        : QStringLiteral("CONAI ") + m.descrizione.trimmed(),
                    t.IVAVARIE, prezzo, m.peso);
    somma += prezzo * m.peso;
  }
  // Keeps the lines equal to the amount charged: with 10 charged and 4 from the materials, a line
  // of 6 follows; with 12 from the materials, one of -2. Differences up to 0.0001 are taken as
  // rounding.
  if (std::fabs(somma - importo) > 0.0001)
    ScriviRigaSpesa(s, etichetta, t.IVAVARIE, importo - somma);
  return true;
}

// Only records the error; the cost line is still written afterwards.
void ControllaAliquotaSpesa(Scrittore& s, double codice, const QString& etichetta) {
  if (codice == 0)
    s.Errore(QStringLiteral("Sul campo \"") + etichetta +
             QStringLiteral("\" non è stata definita l'aliquota IVA"));
}

// Four adjacent doubles, easy to swap: rounding, tax, VAT code, taxable amount. A block is skipped
// only when both code and taxable amount are zero, so a code with nothing taxable still gets its
// summary.
void ScriviRiepilogoIva(Scrittore& s, double arrotondamento, double imposta, double codice,
                        double imponibile) {
  if (imponibile == 0 && codice == 0) return;
  s.Apri("DatiRiepilogo", QStringLiteral("2.2.2"));
  const QString aliquota = Percentuale(s, NormalizzaPerc(codice));
  s.Elemento("AliquotaIVA", aliquota, 6, 4);
  ScriviNatura(s, codice);
  s.ElementoOpz("Arrotondamento", ImportoXmlVuotoSeZero(32, arrotondamento), 21, 4);
  s.Elemento("ImponibileImporto", ImportoXml(12, imponibile), 15, 4);
  s.Elemento("Imposta", ImportoXml(12, imposta), 15, 4);
  s.ElementoOpz("EsigibilitaIVA", CodiceVoce1(VoceLista(VociEsigibilitaIva(), s.dati.Cb_EsigIva5)),
                1, 1);
  // With a nature the reference is mandatory. Otherwise ScriviNatura has just cleared the text, so
  // the optional element writes nothing.
  if (s.naturaScritta)
    s.Elemento("RiferimentoNormativo", s.riferimentoNatura, 100, 1);
  else
    s.ElementoOpz("RiferimentoNormativo", s.riferimentoNatura, 100, 1);
  s.Chiudi();
  // The bars on both sides make the match exact: without them "2.00" would be found inside
  // "22.00".
  if (codice > 0 && imposta == 0 &&
      !s.aliquoteScritte.contains(QLatin1Char('|') + aliquota + QLatin1Char('|')))
    s.Errore(QStringLiteral("Sul riepilogo IVA c'è l'imposta uguale a zero a fronte di "
                            "un'aliquota IVA positiva non presente nel dettaglio."));
  s.riepilogoScritto = true;
}

}  // namespace

// Writes rows, then costs, then summaries, in an order that matters: the rows need the descriptive
// code and contribution mark set beforehand, and the summaries check against the rates gathered
// from every line.
void ScriviLineeERiepilogo(Scrittore& s) {
  const Rec_TestFatt2v& t = s.testata;
  // Rows are written from a copy: their amounts are recomputed as they are written.
  RigheDocumento righe = s.doc.Righe;
  // Descriptive rows take the first VAT code found among the significant rows. If no row has one
  // it stays 0, and each descriptive row written is reported for lacking a nature.
  s.codiceRigheDescrittive = 0;
  for (const ARTC& r : righe)
    if (RigaSignificativa(&r) && r.REC.IVA3 != 0) {
      s.codiceRigheDescrittive = r.REC.IVA3;
      break;
    }
  s.segnoContributo = t.TotaleContrb != 0 && t.PercContrb3 < 0 && s.impostazioni.contributiInUso;
  // An ordinary invoice has one DatiBeniServizi around all lines and summaries, closed at the end;
  // in a simplified one each row opens and closes its own.
  if (!s.semplificata) s.Apri("DatiBeniServizi");
  for (ARTC& r : righe) ScriviRigaDettaglio(s, r, true, true);

  s.codiceRigheDescrittive = -13;
  const bool ivaInclusa = s.impostazioni.prezziIvaInclusa;
  if (t.SPEVARIE != 0) {
    ControllaAliquotaSpesa(s, t.IVAVARIE, s.impostazioni.etichettaSpeseVarie);
    // The cost is held without VAT, so it is raised to the document's price convention and the row
    // writer brings it back: 10 at 22% goes in as 12.20 and comes out as 10.
    const double importo = ivaInclusa ? t.SPEVARIE * FattorePerc(t.IVAVARIE) : t.SPEVARIE;
    // Without materials to break it down into, the amount still goes on one line: the summary
    // counts it.
    const bool conai = s.impostazioni.pesoConaiInFE && s.impostazioni.contributoConai &&
                       t.TotalePeso > 0 && ScriviRigheConai(s, importo);
    if (!conai) ScriviRigaSpesa(s, s.impostazioni.etichettaSpeseVarie, t.IVAVARIE, importo);
  }
  if (t.TotTrasportoDoc != 0) {
    ControllaAliquotaSpesa(s, t.IVATRASP, s.impostazioni.etichettaTrasporto);
    ScriviRigaSpesa(s, s.impostazioni.etichettaTrasporto, t.IVATRASP,
                    ivaInclusa ? t.TotTrasportoDoc * FattorePerc(t.IVATRASP) : t.TotTrasportoDoc);
  }
  // VAT code of the closing summary for amounts outside the VAT bands: -13 unless stamp duty
  // replaces it, and then the contribution's code if that is included, which prevails over both.
  double codiceNonSoggetto = -13;
  if (t.SPEBOLLI != 0) {
    const double codice = s.impostazioni.codiceIvaBolli != 0 ? s.impostazioni.codiceIvaBolli : -11;
    s.codiceRigheDescrittive = codice;
    codiceNonSoggetto = codice;
    ScriviRigaSpesa(s, s.impostazioni.etichettaBolli, codice, t.SPEBOLLI);
  }
  // A simplified invoice has no VAT summary, and no block is left open here to close.
  if (s.semplificata) return;

  // Bands count from 1; unused ones, with no code and no taxable amount, are skipped inside the
  // call.
  for (int i = 1; i <= NumLineeIvaDoc; ++i)
    ScriviRiepilogoIva(s, t.ArrotVentIva[i], ImportoRiepilogoIva(t, i), t.ALQ_IVA[i],
                       t.TOTALI_IMP[i]);
  double n = 0;
  if (s.impostazioni.contributoNelRiepilogo && ContributoDedotto(s) != 0) {
    ControllaAliquotaSpesa(s, t.IvaContrb3, s.impostazioni.etichettaContributi);
    codiceNonSoggetto = t.IvaContrb3;
    n += t.TotaleContrb;
  }
  if (t.TOT_NON_SOGG != 0) n += t.TOT_NON_SOGG;
  // Contribution and non-subject amounts share one block without tax or rounding: 50 and 2 give a
  // single summary of 52. Nothing is written when they cancel out.
  if (n != 0) ScriviRiepilogoIva(s, 0, 0, codiceNonSoggetto, n);
  s.Chiudi();  // DatiBeniServizi
}

}  // namespace qo::scrittura_fe
