/*
 * Answers questions about a document type (codes, lock base, names, help pages, state captions)
 * from one constant table with a row for each type. The public routines find the row through
 * FattiDelTipo and read a field of it; where the row or the field is absent, the code and name
 * routines go through the AvvisoTipoNonCorrispondente functions, which log the type and hand back
 * the fallback. The predicates, the captions and the help pages fall back without logging. Names
 * are not stored as text: the row holds function pointers, called at each request, so the wording
 * comes from the settings routines at that moment.
 */
#include "documents/types/document_types.h"

#include "documents/types/document_type_codes.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"

namespace qo {

namespace {

using F = FamigliaTipoDoc;

// The table holds plain pointers to functions without arguments, so these small wrappers fix the
// argument of the shared naming routines: true for the sales side, false for the purchase side.
QString NomeFattureVendita() {
  return NomeFatture(true);
}
QString NomeFattureAcquisto() {
  return NomeFatture(false);
}
QString NomeDdtVendita() {
  return NomeDdt(true);
}
QString NomeDdtAcquisto() {
  return NomeDdt(false);
}
QString NomeOrdiniClienti() {
  return NomeOrdini(true);
}
QString NomeOrdiniFornitori() {
  return NomeOrdini(false);
}

// The archive titles pass a default wording along with the side, and the delivery notes take two
// of them. On the purchase side both are the same text, so either choice reads "DdT di Acquisto".
QString TitoloFattureEmesse() {
  return NomeFattureOppure(QStringLiteral("Fatture Emesse"), true);
}
QString TitoloDdtVendita() {
  return NomeDdtOppure(QStringLiteral("DdT di Vendita"), QStringLiteral("Fatture Proforma"), true);
}
QString TitoloOrdiniClienti() {
  return NomeOrdiniEsteso(true);
}
QString TitoloOrdiniFornitori() {
  return NomeOrdiniEsteso(false);
}
QString TitoloFattureAcquisto() {
  return NomeFattureOppure(QStringLiteral("Fatture di Acquisto"), false);
}
QString TitoloDdtAcquisto() {
  return NomeDdtOppure(QStringLiteral("DdT di Acquisto"), QStringLiteral("DdT di Acquisto"), false);
}

QString FatturaVendita() {
  return NomeFattura(true);
}
QString FatturaAcquisto() {
  return NomeFattura(false);
}
QString DdtVendita() {
  return NomeDdtSingolare(true);
}
QString DdtAcquisto() {
  return NomeDdtSingolare(false);
}
QString OrdineCliente() {
  return NomeOrdine(true);
}
QString OrdineFornitore() {
  return NomeOrdine(false);
}

// Help pages of the supplier orders: also those of any type without pages of its own.
constexpr const char* AiutoInsOrdForn = "acquisti\\ins_ordine_forn.html";
constexpr const char* AiutoModOrdForn = "acquisti\\modifica_ordine_forn.html";
constexpr const char* AiutoDettOrdForn = "acquisti\\test3_ord_forn.html";

// One row a type, packed by hand: clang-format would put every field on a line of its own.
// clang-format off
constexpr FattiTipoDoc TabellaTipiDoc[] = {
    {TipoDocFattura, "FT", 'F', 103, 2, false, true, true, F::Fatture, 6, NomeFattureVendita,
     TitoloFattureEmesse, FatturaVendita, "vendite\\ins_fatture.html",
     "vendite\\modifica_fatture.html", "vendite\\test3_fatture.html",
     "vendite\\test3_fatture.html",
     {"SysFat", "ImpFat", "RisFat", "KeyFat"}, {"Contabilizzata", "Incassata"}},
    {TipoDocDdt, "DT", 'D', 155, 1, true, true, true, F::Ddt, 5, NomeDdtVendita, TitoloDdtVendita,
     DdtVendita, "vendite\\ins_ddt.html", "vendite\\modifica_ddt.html", "vendite\\test3_ddt.html",
     "vendite\\test3_ddt.html",
     {"SysDdt", "ImpDdt", "RisDdT", "KeyDdT"}, {"Accettato", "Trasferito"}},
    {TipoDocOrdineCliente, "OC", 'O', 205, 6, true, true, true, F::Ordini, 19, NomeOrdiniClienti,
     TitoloOrdiniClienti, OrdineCliente, "vendite\\ins_ordine.html",
     "vendite\\modifica_ordine.html", "vendite\\test3_ordini.html", "vendite\\test3_ordini.html",
     {"SysOrCl", "ImpOrCl", "RisOrC", "KeyOrC"}, {"Trasferito", nullptr}},
    {TipoDocPreventivo, "PR", 'P', 180, 0, true, true, true, F::Preventivi, 4, NomePreventivi,
     NomePreventivi, NomePreventivo, "vendite\\ins_preventivi.html",
     "vendite\\modifica_preventivi.html", "vendite\\test3_preventivi.html",
     "vendite\\test3_preventivi_mod.html",
     {"SysPre", "ImpPre", "RisPre", "KeyPre"}, {"Trasferito", nullptr}},
    {TipoDocFatturaAcquisto, "FF", 'U', 230, 3, false, false, false, F::Fatture, 9,
     NomeFattureAcquisto, TitoloFattureAcquisto, FatturaAcquisto, "acquisti\\ins_fat_ac.html",
     "acquisti\\modifica_fat_ac.html", "acquisti\\test3_fat_ac.html",
     "acquisti\\test3_fat_ac.html",
     {"SysFatFo", "ImpFatFo", "RisDoF", "KeyDoF"}, {"Contabilizzata", "Pagata"}},
    {TipoDocDdtAcquisto, "DF", 'Q', 255, 4, false, false, true, F::Ddt, 21, NomeDdtAcquisto,
     TitoloDdtAcquisto, DdtAcquisto, "acquisti\\ins_ddt_ac.html", "acquisti\\modifica_ddt_ac.html",
     "acquisti\\test3_ddt_ac.html", "acquisti\\test3_ddt_ac.html",
     {"SysDdtFo", "ImpDdtFo", "RisDFo", "KeyDFo"}, {"Caricato", "Trasferito"}},
    {TipoDocOrdineFornitore, "OF", 'R', 280, 5, false, false, true, F::Ordini, 20,
     NomeOrdiniFornitori, TitoloOrdiniFornitori, OrdineFornitore, AiutoInsOrdForn, AiutoModOrdForn,
     AiutoDettOrdForn, "acquisti\\test3_ord_forn.html",
     {"SysOrFo", "ImpOrFo", "RisOrF", "KeyOrF"}, {"Trasferito", nullptr}},
    // The retail sale shares the invoices' codes, lock, series, titles, answer tables and lock
    // names; it has no plural name, no help pages and no parameter files of its own.
    {TipoDocVenditaBanco, "FT", 'V', 103, 2, false, true, false, F::Banco, 0, nullptr,
     TitoloFattureEmesse, FatturaVendita, nullptr, nullptr, nullptr, nullptr,
     {nullptr, nullptr, "RisFat", "KeyFat"}, {"Trasferito", nullptr}},
};
// clang-format on

QString Testo(const char* s) {
  // Turns a null table field into an empty string, so callers can pass optional captions and pages
  // straight through.
  return s != nullptr ? QString::fromLatin1(s) : QString();
}

// The wrong-type line goes only to the debug-messages file: the user sees nothing, the
// caller goes on with its fallback.
void ScriviAvvisoTipo(const QString& variante, int tipo, const QString& fallback) {
  // The text in brackets is the variant tag, the type and the fallback: SlotTipoBollettario with
  // an unknown type 99 logs "(T=99 n=0)".
  AccodaRigaLog(QStringLiteral("Attenzione! Il tipo documento non corrisponde (") + variante +
                    QString::number(tipo) + QLatin1Char(' ') + fallback + QLatin1Char(')'),
                PercorsoFileSys(FileDebugMess), 1);
}

}  // namespace

// Scans the rows in order and returns the first match, so each type code must appear once in the
// table. The pointer refers to static constant data: callers may keep it and must not free it.
const FattiTipoDoc* FattiDelTipo(int tipo) {
  for (const FattiTipoDoc& f : TabellaTipiDoc)
    if (f.Tipo == tipo) return &f;
  return nullptr;
}

// An unknown type is neither a sale nor a purchase: this and DocDiAcquisto both return false. One
// is therefore not the negation of the other, and a caller that needs the purchase side must ask
// for it.
bool DocDiVendita(int tipo) {
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  return f != nullptr && f->Vendita;
}

bool DocDiAcquisto(int tipo) {
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  return f != nullptr && !f->Vendita;
}

// Does not follow from the sales flag: the retail sale is a sale yet gives false, while the
// purchase delivery note and the supplier order are purchases and give true.
bool DocEmesso(int tipo) {
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  return f != nullptr && f->Emesso;
}

// The retail sale has a family of its own, so it is not an invoice here although it shares the
// invoices' code "FT" and lock base 103.
bool TipoFatture(int tipo) {
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  return f != nullptr && f->Famiglia == F::Fatture;
}

bool TipoDdt(int tipo) {
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  return f != nullptr && f->Famiglia == F::Ddt;
}

bool TipoOrdiniPreventivi(int tipo) {
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  return f != nullptr && (f->Famiglia == F::Ordini || f->Famiglia == F::Preventivi);
}

// The global setting is tested first, so when it is on even a code missing from the table gives
// true.
bool DocTipoFattura(int tipo) {
  return FormatoElettronicoTuttiOk || TipoFatture(tipo);
}

QString SiglaTipoDoc(int tipo) {
  // The code does not identify a type by itself: sales invoices and retail sales both give "FT".
  // LetteraTipoDoc tells them apart, with 'F' and 'V'.
  if (const FattiTipoDoc* f = FattiDelTipo(tipo)) return QString::fromLatin1(f->Sigla);
  return AvvisoTipoNonCorrispondenteTesto(QStringLiteral("PR"), tipo);
}

QChar LetteraTipoDoc(int tipo) {
  if (const FattiTipoDoc* f = FattiDelTipo(tipo)) return QLatin1Char(f->Lettera);
  return AvvisoTipoNonCorrispondenteLettera(QLatin1Char('P'), tipo);
}

int BaseBloccoTipoDoc(int tipo) {
  // The fallback 180 repeats the lock base in the quotes' row; change the two together. Invoices
  // and retail sales both get 103, so they use the same lock slots.
  if (const FattiTipoDoc* f = FattiDelTipo(tipo)) return f->BaseBlocco;
  return AvvisoTipoNonCorrispondente(180, tipo);
}

int SlotTipoBollettario(int tipo) {
  // Slot 0 is a real slot, that of the quotes, so a caller cannot recognise an unknown type from
  // the result.
  if (const FattiTipoDoc* f = FattiDelTipo(tipo)) return f->SlotSerie;
  return AvvisoTipoNonCorrispondente(0, tipo);
}

bool NumeroDueCifreTipo(int tipo) {
  // An unknown type gives false without a log line, unlike the code routines above.
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  return f != nullptr && f->NumeroDueCifre;
}

int ModuloAccessoTipo(int tipo) {
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  // A 0 in the table counts as missing, so the retail sale is logged and gets 4, the quotes'
  // module, just as an unknown type does.
  if (f != nullptr && f->ModuloAccesso != 0) return f->ModuloAccesso;
  return AvvisoTipoNonCorrispondente(4, tipo);
}

QString NomeTipoDoc(int tipo) {
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  // The pointer must be tested before the call: the retail sale has a row but a null plural name.
  if (f != nullptr && f->Nome != nullptr) return f->Nome();
  return AvvisoTipoNonCorrispondenteTesto(QStringLiteral("Preventivi"), tipo);
}

QString TitoloArchivioDoc(int tipo) {
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  // The retail sale does have a title, the invoices' one, so with the present table only unknown
  // types reach the fallback.
  if (f != nullptr && f->Titolo != nullptr) return f->Titolo();
  return AvvisoTipoNonCorrispondenteTesto(QStringLiteral("Preventivi"), tipo);
}

QString ParolaFileTipo(FileTipoDoc file, int tipo) {
  const char* parola = nullptr;
  if (const FattiTipoDoc* f = FattiDelTipo(tipo)) {
    switch (file) {
      case FileTipoDoc::Parametri:
        parola = f->ParoleFile.Parametri;
        break;
      case FileTipoDoc::Impostazioni:
        parola = f->ParoleFile.Impostazioni;
        break;
      case FileTipoDoc::Risposte:
        parola = f->ParoleFile.Risposte;
        break;
      case FileTipoDoc::Chiavi:
        parola = f->ParoleFile.Chiavi;
        break;
    }
  }
  // A null word means either an unknown type or a row without that word. The retail sale asked for
  // Parametri, for example, finds null and ends with "SysPre", while for Risposte it gets "RisFat"
  // directly.
  if (parola != nullptr) return QString::fromLatin1(parola);
  // Calls itself with the quotes' type to fetch the fallback word. This ends after one step only
  // because the quotes' row has all four words; a null there would make the recursion endless. The
  // warning still carries the type first asked for.
  const QString preventivi = ParolaFileTipo(file, TipoDocPreventivo);
  return AvvisoTipoNonCorrispondenteTesto(preventivi, tipo);
}

DidascalieStatoTipo DidascalieStato(int tipo) {
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  // The quotes' row stands in for an unknown type, without a log line. The next line uses the
  // pointer unchecked, so that row must stay in the table.
  if (f == nullptr) f = FattiDelTipo(TipoDocPreventivo);
  // A sales delivery note gives "Accettato" and "Trasferito"; a customer order gives "Trasferito"
  // and an empty third caption.
  return {Testo(f->Stato.Secondo), Testo(f->Stato.Terzo)};
}

QString PaginaHelpDocumento(int tipo, bool modifica) {
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  // Null covers both an unknown type and a type without a page, such as the retail sale; the next
  // line then picks the supplier orders' page for the same operation.
  const char* pagina = f == nullptr ? nullptr : modifica ? f->AiutoModifica : f->AiutoInserimento;
  if (pagina == nullptr) pagina = modifica ? AiutoModOrdForn : AiutoInsOrdForn;
  return Testo(pagina);
}

QString PaginaHelpDettaglio(int tipo) {
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  return Testo(f != nullptr && f->AiutoDettaglio != nullptr ? f->AiutoDettaglio : AiutoDettOrdForn);
}

QString PaginaHelpAltroTipo(int tipo) {
  const FattiTipoDoc* f = FattiDelTipo(tipo);
  // No replacement page here: an unknown type or a null field gives an empty string, which the
  // caller must expect.
  return Testo(f != nullptr ? f->AiutoAltroTipo : nullptr);
}

int AvvisoTipoNonCorrispondente(int n, int tipo) {
  // The tags "T=", "T2=" and "T3=" show in the log which of the three variants, number, letter or
  // text, supplied the fallback.
  ScriviAvvisoTipo(QStringLiteral("T="), tipo, QStringLiteral("n=") + QString::number(n));
  return n;
}

QChar AvvisoTipoNonCorrispondenteLettera(QChar c, int tipo) {
  ScriviAvvisoTipo(QStringLiteral("T2="), tipo, QStringLiteral("c=") + c);
  return c;
}

QString AvvisoTipoNonCorrispondenteTesto(const QString& s, int tipo) {
  ScriviAvvisoTipo(QStringLiteral("T3="), tipo, QStringLiteral("s=") + s);
  return s;
}

QString NomeTipoDocSottotipo(int tipo, int sottotipo) {
  QString nome;
  // The subtype counts only for purchase invoices; for the other types it is ignored. Subtypes 2
  // and 10 share one name, as do 3 and 11, and any other value, -1 included, takes the default
  // branch.
  if (tipo == TipoDocFatturaAcquisto) {
    switch (sottotipo) {
      case 0:
        nome = QStringLiteral("Ordine");
        break;
      case 1:
        nome = QStringLiteral("Ddt acquisto");
        break;
      case 2:
      case 10:
        nome = QStringLiteral("Fattura Differita");
        break;
      case 3:
      case 11:
        nome = NomeFattureOppure(QStringLiteral("Fattura Immediata"), false);
        break;
      default:
        nome = NomeFattura(false);
        break;
    }
  } else if (const FattiTipoDoc* f = FattiDelTipo(tipo)) {
    // Called without a null test, so each row of the table must supply a singular name, as the
    // retail sale does with the invoices' one.
    nome = f->NomeSingolare();
  } else {
    nome = AvvisoTipoNonCorrispondenteTesto(QStringLiteral("Doc. di Acquisto"), tipo);
  }
  // The cleaned text serves only for the blank test; a name that passes is returned as it was, not
  // cleaned.
  return !PulisciTesto(nome).isEmpty() ? nome : QStringLiteral("Documento");
}

}  // namespace qo
