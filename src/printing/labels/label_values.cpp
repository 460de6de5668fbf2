/*
 * Turns one label item into its printed text, from the element, document and row that the label
 * run leaves in StatoEtichette. ValoreGrezzoVoce fetches the raw value, ComponiValoreVoce adds
 * prefix and suffix, SostituisciChiaviEtichetta swaps bracketed keys for values, and
 * CalcolaFormulaEtichetta works out the price formula last. The functions take little more than an
 * item number, so the state must be set for the current label before they are called. Data that is
 * absent mostly gives an empty string instead of an error.
 */
#include "printing/labels/label_values.h"

#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/users/users_file.h"
#include "printing/labels/label_layout.h"
#include "printing/printing_services.h"
#include "registry/tables/row_column_labels.h"
#include "registry/windows/categories.h"

namespace qo {

// Shared by the functions below, which read it without changing it. Its pointers are plain
// references, so what they point to must outlive their use here.
StatoStampaEtichette StatoEtichette;

// Assigning a fresh structure also empties the notes and sets generatoreCodici back to true. The
// archive, document and row are let go, not deleted.
void AzzeraStatoEtichette() {
  StatoEtichette = StatoStampaEtichette{};
}

namespace {

QString EtcNumero(int codice, double valore) {
  return FormattaNumero(codice, true, valore);
}

// Empty when the article archive is not loaded, so the caption built on it in
// NomeCampoDettaglioEtic is then just "Cod. ".
QString EtcNomeArticoli() {
  return ArchivioArticoli != nullptr ? ArchivioArticoli->DAT.NomeElemento1s : QString();
}

// The number can come straight from a key typed by the user, such as [CE500], so it is checked
// before it indexes DatiCampi. A field of zero length counts as not defined and gives an empty
// text.
QString EtcCampoElemento(const RecArchivio* archivio, const REC_254& testo, int n) {
  if (archivio == nullptr || n < 1 || n > MaxCampiArchivio) return QString();
  if (archivio->DatiCampi[n].LunghCampo <= 0) return QString();
  return PulisciTesto(PulisciControlli(LeggiCampoPulito(archivio, testo, n)));
}

// The header datum n without its name.
QString EtcDatoTestata(int n) {
  const Documento* doc = StatoEtichette.documento;
  if (doc == nullptr) return QString();
  const Rec_TestFatt2v& t = doc->Testata.REC;
  // The goods recipient, data 8 to 10, is given just for document types that DocEmesso accepts;
  // for other types it stays empty.
  const bool emesso = DocEmesso(doc->Tipo);
  switch (n) {
    case 1:
      return t.NomeDoc;
    case 2:
      return NumeroDocStampa(t);
    case 3:
      return FormattaData(t.DGG, t.DMM, t.DAA);
    case 4:
      return t.DestFattNom1;
    case 5:
      return t.DestFattNom2;
    case 6:
      return t.DestFattInd;
    case 7:
      // The two blanks are joined even when all three parts are empty, so the result can be blank
      // without being empty. That is why ValoreCampoTestataEtic trims before deciding whether to
      // print the name.
      return t.Cap + u' ' + t.DestFattCit + u' ' + t.Prov;
    case 8:
      return emesso ? t.DestMercNom : QString();
    case 9:
      return emesso ? t.DestMercInd : QString();
    case 10:
      return emesso ? t.DestMercCit : QString();
    case 11:
      return t.PartitaIva;
    case 12:
      return t.CodiceFisc;
    case 13:
      return NomeUtenteCodice(t.NumUtenteIns5);
    case 47:
      return NomeUtenteCodice(t.NumUtenteMod5);
    default:
      break;
  }
  // Data 14 to 46 are the document's own answers, entries 1 to 33: n = 14 reads RISPOSTE3[1] and n
  // = 46 reads RISPOSTE3[33]. This is why the last user to modify the document has number 47,
  // apart from 1 to 13.
  if (n >= 14 && n <= 46) return t.RISPOSTE3[n - 13];
  return QString();
}

// Needs both a document and a current row. Numbers with no case here, such as 4 to 7, give an
// empty text.
QString EtcDatoDettaglio(int n) {
  const Documento* doc = StatoEtichette.documento;
  const ARTC* riga = StatoEtichette.riga;
  if (doc == nullptr || riga == nullptr) return QString();
  const Rec_DettFatt2v& r = riga->REC;
  // The part of the price left after the three discounts, used below as a multiplier for prices
  // and amounts.
  const double f = FattoreSconti(r.SC1, r.SC2, r.SC_3);
  switch (n) {
    case 1:
      return r.CodArt;
    case 2:
      return r.DSCR;
    case 3:
      return r.UM3;
    case 8:
      return EtcNumero(CodFormatoQuantita, r.QTA1);
    case 9:
      return EtcNumero(FormatoColonnaColli(doc->Tipo), r.Ncolli);
    case 10:
      return EtcNumero(CodFormatoPerc, r.SC1);
    case 11:
      return EtcNumero(0, r.SC2);
    case 12:
      return EtcNumero(0, r.SC_3);
    case 13:
      // Turns the remaining part back into one percentage: with f = 0.8 it gives (1 - 0.8) * 100 =
      // 20.
      return EtcNumero(CodFormatoPerc, (1 - f) * 100);
    case 14:
      return TestoSconti(r.SC1, r.SC2, r.SC_3);
    case 15:
      return EtcNumero(FormatoPrezzo(doc->Tipo), r.PRZ);
    case 16:
      return EtcNumero(FormatoPrezzo(doc->Tipo), r.PRZ * f);
    case 17:
      // Gift rows show no amount, here and in the discounted amount below, although their unit
      // prices are still given.
      return RigaOmaggio(riga) ? QString() : EtcNumero(FormatoImporto(), r.QTA1 * r.PRZ);
    case 18:
      return RigaOmaggio(riga) ? QString() : EtcNumero(FormatoImporto(), r.QTA1 * r.PRZ * f);
    case 19:
      return EtcNumero(FormatoPrezzo(doc->Tipo), r.CstUlt);
    case 20:
      return EtcNumero(CodFormatoIva, r.IVA3);
    case 21:
      return EtcNumero(0, r.CodProd0);
    case 22:
      return EtcNumero(0, r.CodProd1);
    case 23:
      return EtcNumero(0, r.CodProd2);
    case 24:
      return EtcNumero(0, r.CodProd3);
    default:
      break;
  }
  // The additional columns are counted from 1: n = 25 reads ColAgg2[1] and n = 36 reads
  // ColAgg2[12].
  if (n >= 25 && n <= 36) return r.ColAgg2[n - 24];
  return QString();
}

// Replaces the keys of one two-letter family inside testo, changing it in place. The result tells
// whether an opening such as "[CE" was met, even if its key turned out malformed.
bool EtcSostituisciFamiglia(QString& testo, const QString& famiglia) {
  bool trovata = false;
  // Each turn searches again from the start of the text, so a key of the same family brought in by
  // a value is resolved too. The limit of 31 turns ends the loop when a value contains its own
  // key.
  for (int volte = 0; volte < 31; ++volte) {
    const qsizetype inizio = testo.indexOf(u'[' + famiglia, 0, Qt::CaseInsensitive);
    if (inizio < 0) break;
    const qsizetype fine = testo.indexOf(u']', inizio);
    trovata = true;
    // The number starts 3 characters after the bracket, so "[CE]", with the closing bracket at
    // distance 3, has none. The loop must stop at a malformed key, because the next search would
    // find the same one again.
    if (fine < 0 || fine - inizio <= 3) break;
    bool ok = false;
    // For "[CE12]" at position 0 the closing bracket is at 5, so 5 - 0 - 3 = 2 characters are
    // read, giving 12.
    const int n = testo.mid(inizio + 3, fine - inizio - 3).toInt(&ok);
    if (!ok || n == 0) break;
    QString valore;
    if (famiglia == QLatin1String("CE")) {
      valore = EtcCampoElemento(StatoEtichette.archivio, StatoEtichette.testo, n);
    } else if (famiglia == QLatin1String("TS")) {
      valore = ValoreCampoTestataEtic(n);
    } else if (famiglia == QLatin1String("DT")) {
      valore = ValoreCampoDettaglioEtic(n);
    } else if (famiglia == QLatin1String("DB")) {
      if (StatoEtichette.riga != nullptr) {
        // The number selects a component of the current row's article. Its text is field 79 of the
        // article archive, or field 3 when field 79 is empty.
        const ELEM* art = ArticoloComponenteDistinta(*StatoEtichette.riga, n);
        if (art != nullptr && ArchivioArticoli != nullptr) {
          REC_254 t;
          TestoChiaveElemento(art, t);
          valore = EtcCampoElemento(ArchivioArticoli, t, 79);
          if (valore.isEmpty()) valore = EtcCampoElemento(ArchivioArticoli, t, 3);
        }
      }
    } else if (famiglia == QLatin1String("AG")) {
      const TParametriEtichette& p = ParametriEtichette;
      switch (n) {
        case 1:
          valore = QString::number(StatoEtichette.copiaProgressiva);
          break;
        case 2:
          valore = QString::number(StatoEtichette.copieTotali);
          break;
        case 3:
          // The divisor is shown just while the division of copies is switched on; otherwise the
          // key disappears from the text.
          valore = p.DividiCopieOk ? EtcNumero(17, p.Divisore) : QString();
          break;
        case 4:
          valore = NomeTipoCodiceEtichetta();
          break;
        default:
          break;
      }
    }
    // The length takes in both brackets, 6 characters for "[CE12]". A key without a value is
    // removed, not left visible.
    testo.replace(inizio, fine - inizio + 1, PulisciTesto(valore));
  }
  if (trovata) testo = PulisciTesto(testo);
  return trovata;
}

struct EtcSegnaposto {
  const char* nome;
  int tipo;
};

// The formatted value of a row's placeholder, with thousands separators and blanks removed;
// "0" when empty.
QString EtcValoreSegnaposto(const QString& nome, const Documento& doc, const ARTC& riga) {
  const Rec_DettFatt2v& r = riga.REC;
  QString v;
  if (nome == QLatin1String("$SC")) {
    // A multiplier, not a percentage, so a formula can apply the discounts by writing $PR*$SC.
    v = EtcNumero(FormatoImporto(), FattoreSconti(r.SC_3, r.SC2, r.SC1));
  } else if (nome == QLatin1String("$PR")) {
    v = EtcNumero(FormatoImporto(), r.PRZ);
  } else if (nome == QLatin1String("$IM")) {
    v = EtcNumero(FormatoImporto(), riga.Importo3);
  } else if (nome == QLatin1String("$IV")) {
    v = EtcNumero(CodFormatoIva, ArrotondaPerCodice(CodFormatoIva, true, r.IVA3));
    // A negative rate enters the formula as 0.
    if (v.contains(u'-')) v = QStringLiteral("0");
  } else if (nome == QLatin1String("$CS")) {
    v = EtcNumero(CodFormatoCosti, ArrotondaPerCodice(CodFormatoCosti, true, r.CstUlt));
    // For a user without access to purchase costs, the figure passes through CodificaTesto before
    // it enters the formula.
    if (!AccessoCostiAcquisto()) v = CodificaTesto(v);
  } else if (nome == QLatin1String("$CM")) {
    v = QString::number(r.CodProd0);
  } else if (nome == QLatin1String("$CA")) {
    v = QString::number(r.CodProd1);
  } else if (nome == QLatin1String("$CB")) {
    v = QString::number(r.CodProd2);
  } else if (nome == QLatin1String("$CC")) {
    v = QString::number(r.CodProd3);
  } else if (nome == QLatin1String("$NC")) {
    v = EtcNumero(CodFormatoQuantita, ArrotondaPerCodice(CodFormatoQuantita, true, r.Ncolli));
  } else if (nome == QLatin1String("$PC")) {
    v.clear();
  } else if (nome == QLatin1String("$PZ")) {
    v = EtcNumero(CodiceDecimaliNecessari(CodFormatoQuantita), r.Numero);
  } else if (nome == QLatin1String("$PF")) {
    v = EtcNumero(CodFormatoDimensioni, r.Profondita);
  } else if (nome == QLatin1String("$LG")) {
    v = EtcNumero(CodFormatoDimensioni, r.Larghezza);
  } else if (nome == QLatin1String("$HA")) {
    v = EtcNumero(CodFormatoDimensioni, r.Altezza3);
  } else if (nome == QLatin1String("$QT")) {
    v = EtcNumero(CodFormatoQuantita, ArrotondaPerCodice(CodFormatoQuantita, true, r.QTA1));
  } else {
    // The remaining placeholders belong to the 12 additional columns, whose names come from
    // SegnapostoColonnaPrezzo; the column's text is taken as it stands.
    for (int k = 1; k <= 12; ++k)
      if (SegnapostoColonnaPrezzo(k) == nome) v = r.ColAgg2[k];
  }
  (void)doc;
  // The value becomes part of an expression, so "1.234" must enter it as "1234". An empty value
  // becomes "0" so that no operator is left without its operand.
  v.remove(u'.');
  v.remove(u' ');
  return v.isEmpty() ? QStringLiteral("0") : v;
}

QStringList EtcSegnaposti() {
  QStringList nomi = {QStringLiteral("$SC"), QStringLiteral("$PR"), QStringLiteral("$IM"),
                      QStringLiteral("$IV"), QStringLiteral("$CS"), QStringLiteral("$CM"),
                      QStringLiteral("$CA"), QStringLiteral("$CB"), QStringLiteral("$CC"),
                      QStringLiteral("$NC"), QStringLiteral("$PC")};
  for (int k = 1; k <= 12; ++k) {
    const QString s = SegnapostoColonnaPrezzo(k);
    // An empty name must stay out of the list: every text contains the empty string, so
    // CalcolaFormulaEtichetta would take any formula as having a placeholder.
    if (!s.isEmpty() && !nomi.contains(s)) nomi.append(s);
  }
  nomi << QStringLiteral("$PZ") << QStringLiteral("$PF") << QStringLiteral("$LG")
       << QStringLiteral("$HA") << QStringLiteral("$QT");
  return nomi;
}

}  // namespace

QString NomeCampoTestataEtic(int n) {
  // The first entry is a filler, so that the datum number indexes the table directly.
  static const char* const nomi[] = {nullptr,
                                     "Tipo documento",
                                     "Numero documento",
                                     "Data documento",
                                     "Nome destinatario",
                                     "Cont. Nome destinatario",
                                     "Indirizzo destinatario",
                                     "Città destinatario",
                                     "Nome dest. merce",
                                     "Indirizzo dest. merce",
                                     "Città dest. merce",
                                     "Partita IVA",
                                     "Codice Fiscale",
                                     "Utente che ha inserito il doc."};
  if (n >= 1 && n <= 13) return QString::fromUtf8(nomi[n]);
  if (n == 47) return QStringLiteral("Ultimo Utente che ha modificato il doc.");
  // These captions are the document's own questions, paired by index with the answers in
  // EtcDatoTestata; without a document they have no name.
  if (n >= 14 && n <= 46 && StatoEtichette.documento != nullptr)
    return StatoEtichette.documento->Testata.REC.DOMANDE3[n - 13];
  return QString();
}

QString NomeCampoDettaglioEtic(int n) {
  // Type 1 stands in when no document is set, so captions can be asked for outside a run.
  const int tipo = StatoEtichette.documento != nullptr ? StatoEtichette.documento->Tipo : 1;
  switch (n) {
    case 1:
      return QStringLiteral("Cod. ") + EtcNomeArticoli();
    case 2:
      return QStringLiteral("Descrizione");
    case 3:
      return QStringLiteral("Unità di Misura");
    case 8:
      return QStringLiteral("Quantità");
    case 9:
      return EtichettaColonnaColli(tipo, QStringLiteral("Consegnato"), QString());
    case 10:
      return QStringLiteral("Sconto 1");
    case 11:
      return QStringLiteral("Sconto 2");
    case 12:
      return QStringLiteral("Sconto 3");
    case 13:
      return QStringLiteral("Sconto effettivo");
    case 14:
      return QStringLiteral("Sconto totale");
    case 15:
      return QStringLiteral("Prezzo da scontare");
    case 16:
      return QStringLiteral("Prezzo scontato");
    case 17:
      return QStringLiteral("Importo da scontare");
    case 18:
      return QStringLiteral("Importo scontato");
    case 19:
      return QStringLiteral("Costo di acquisto");
    case 20:
      return QStringLiteral("Aliquota IVA");
    // The category kinds do not follow the item order: 21 to 24 map to kinds 6, 3, 4 and 5, and
    // must stay paired with CodProd0 to CodProd3 in EtcDatoDettaglio.
    case 21:
      return NomeTipoCategoria(6);
    case 22:
      return NomeTipoCategoria(3);
    case 23:
      return NomeTipoCategoria(4);
    case 24:
      return NomeTipoCategoria(5);
    default:
      break;
  }
  if (n >= 25 && n <= 36) return EtichettaColonnaAgg(QStringLiteral("Colonna aggiuntiva "), n - 24);
  return QString();
}

QString ValoreCampoTestataEtic(int n) {
  const QString v = EtcDatoTestata(n);
  if (ParametriEtichette.StampaNomeTestata && !v.trimmed().isEmpty())
    return NomeCampoTestataEtic(n) + u' ' + v;
  return v;
}

QString ValoreCampoDettaglioEtic(int n) {
  const QString v = EtcDatoDettaglio(n);
  if (ParametriEtichette.StampaNomeDettaglio && !v.trimmed().isEmpty())
    return NomeCampoDettaglioEtic(n) + u' ' + v;
  return v;
}

QString ValoreGrezzoVoce(SezioneEtichetta sezione, int n) {
  QString v;
  switch (sezione) {
    case SezioneEtichetta::Campi:
      v = EtcCampoElemento(StatoEtichette.archivio, StatoEtichette.testo, n);
      break;
    case SezioneEtichetta::Costanti:
      // Numbers outside 1 to VociAltreEtichetta leave the value empty instead of reading past the
      // constant texts.
      if (n >= 1 && n <= VociAltreEtichetta) v = ParametriEtichette.TestiVociCostanti[n];
      break;
    case SezioneEtichetta::Testata:
      if (StatoEtichette.documento != nullptr) v = ValoreCampoTestataEtic(n);
      break;
    case SezioneEtichetta::Dettaglio:
      if (StatoEtichette.documento != nullptr) v = ValoreCampoDettaglioEtic(n);
      break;
  }
  // The whole value must be the note's name: " note-2 " gives note 2, but "Descrizione NOTE-2", as
  // built when row names are printed, does not. Notes 4 to 7 are reached through their bracketed
  // keys instead.
  const QString chiave = v.trimmed().toUpper();
  for (int k = 1; k <= 3; ++k)
    if (chiave == QStringLiteral("NOTE-") + QString::number(k)) return StatoEtichette.note[k];
  return v;
}

QString ComponiValoreVoce(const QString& valore, const QString& prefisso, const QString& suffisso) {
  QString t = PulisciTesto(valore);
  // An empty value drops prefix and suffix too, so no lone unit or caption is printed. The test
  // comes before the keys are resolved: a value "[CE5]" counts as filled even if field 5 is blank.
  if (!t.isEmpty()) {
    if (!prefisso.trimmed().isEmpty()) t = prefisso + u' ' + t;
    if (!suffisso.trimmed().isEmpty()) t = t + u' ' + suffisso;
  }
  return SostituisciChiaviEtichetta(t);
}

QString SostituisciChiaviEtichetta(const QString& testoDato) {
  QString testo = PulisciTesto(testoDato);
  if (testo.isEmpty()) return testo;
  // Notes: exact case, every occurrence.
  static const std::pair<const char*, int> note[] = {
      {"[NOTE-1]", 1}, {"[NOTE-2]", 2}, {"[NOTE-3]", 3}, {"[RIFE-4]", 4},
      {"[NOTE-4]", 4}, {"[N-PF-5]", 5}, {"[NOTE-5]", 5}, {"[PSPE-6]", 6},
      {"[NOTE-6]", 6}, {"[PTOT-7]", 7}, {"[NOTE-7]", 7}};
  // Notes go first, so a note may itself contain keys or a formula, which the later steps resolve.
  // Some notes have two keys: [RIFE-4] and [NOTE-4] both give note 4.
  for (const auto& [chiave, k] : note)
    if (testo.contains(QLatin1String(chiave)))
      testo.replace(QLatin1String(chiave), StatoEtichette.note[k]);
  // The order matters when values contain keys: an element field may bring in a [TS] key, resolved
  // in the next pass, but a [CE] key brought in by a later family stays as text.
  for (const char* famiglia : {"CE", "TS", "DT", "DB", "AG"})
    EtcSostituisciFamiglia(testo, QLatin1String(famiglia));
  // Runs last so that keys can supply parts of the formula; its result is not searched for keys
  // again.
  return CalcolaFormulaEtichetta(testo);
}

QString CalcolaFormulaEtichetta(const QString& testo) {
  const Documento* doc = StatoEtichette.documento;
  const ARTC* riga = StatoEtichette.riga;
  // Without a current row the formula stays in the text as written.
  if (doc == nullptr || riga == nullptr) return testo;
  const qsizetype inizio = testo.indexOf(QLatin1String("F["));
  const qsizetype fine = testo.indexOf(QLatin1String("]F"));
  if (inizio < 0 || fine < 0 || fine < inizio) return testo;
  // In "Tot F[$QT#2]F" the opening is at 4 and the closing at 11: the marker is the 9 characters
  // from 4, the inside is "$QT#2", and splitting at # leaves the expression $QT and format code 2.
  const QString marcatore = testo.mid(inizio, fine + 2 - inizio);
  const QString interno = testo.mid(inizio + 2, fine - inizio - 2);
  const qsizetype cancelletto = interno.indexOf(u'#');
  QString espressione = (cancelletto >= 0 ? interno.left(cancelletto) : interno);
  int codice = 0;
  if (cancelletto >= 0) {
    bool ok = false;
    codice = interno.mid(cancelletto + 1).trimmed().toInt(&ok);
    if (!ok) codice = 0;
  }
  QString lavoro = espressione.trimmed().toUpper();
  const QStringList segnaposti = EtcSegnaposti();
  bool presente = false;
  for (const QString& s : segnaposti) presente = presente || lavoro.contains(s);
  // A formula must use row data: "F[2*3]F" has no placeholder and is left untouched.
  if (!presente) return testo;
  for (const QString& s : segnaposti)
    if (lavoro.contains(s)) lavoro.replace(s, EtcValoreSegnaposto(s, *doc, *riga));
  QString valore;
  // A bare zero, or zero divided by zero, prints as nothing. An empty additional column, for
  // instance, enters as "0" and its formula vanishes from the label.
  if (lavoro == QLatin1String("0/0") || lavoro == QLatin1String("0")) {
    valore.clear();
  } else {
    double v = 0;
    // Code 0, also used when the code is absent or unreadable, takes the text in lavoro; any other
    // code formats the number v. If the conversion fails, valore goes back to the expression,
    // which the check below takes as a sign to leave the text alone.
    if (ConvertiNumero(lavoro, v, 0))
      valore = codice == 0 ? lavoro : FormattaNumero(codice, true, v);
    else
      valore = espressione;
  }
  if (valore == espressione) return testo;
  QString risultato = testo;
  // Replaces each identical copy of this marker. A second, different formula in the same text
  // stays as written.
  risultato.replace(marcatore, valore);
  return risultato;
}

QString NomeTipoCodiceEtichetta() {
  const TParametriEtichette& p = ParametriEtichette;
  // The other kinds need both the layout's choice and a present code maker; if either is missing,
  // the name falls back to EAN. An unlisted TipoCodice2D gives an empty name.
  if (p.TipoCodiceAltro && StatoEtichette.generatoreCodici) {
    switch (p.TipoCodice2D) {
      case 0:
        return QStringLiteral("QR-Code - Quick Response code");
      case 1:
        return QStringLiteral("Data Matrix (ECC200)");
      case 2:
        return QStringLiteral("Maxicode - UPS");
      case 3:
        return QStringLiteral("Code 128 - GS1-128 - UCC/EAN-128");
      case 4:
        return QStringLiteral("Code 39 - Alpha39 - Codice esteso 3 di 9");
      default:
        return QString();
    }
  }
  return QStringLiteral("EAN 8 - EAN 13");
}

}  // namespace qo
