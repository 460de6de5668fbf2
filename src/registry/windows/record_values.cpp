/*
 * Turns what is typed, picked or computed for one field of a record into the text its grid row
 * keeps. The first functions are rules on strings and field data; the later ones read a row of the
 * editor, apply rules or open a dialog, and write the result back. ConvalidaRiga is the centre: it
 * resolves special inputs, has ControllaValoreRecord judge the value, then writes the linked
 * fields and the value, and menu transformations, table choices and the calculator go through it.
 * The functions share the archive ARCHATT, the mode flags and the control slots, which
 * ImpostaCampiControllo must set before a commit.
 */
#include "registry/windows/record_values.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/amounts_in_words.h"
#include "foundation/text/expression_evaluator.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/tools/date_calculator_window.h"
#include "foundation/tools/external_programs.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive/registry_names.h"
#include "registry/places/municipalities.h"
#include "registry/places/municipalities_window.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "registry/values/field_queries.h"
#include "registry/values/person_names.h"
#include "registry/values/placeholders.h"
#include "registry/values/value_checks.h"
#include "registry/windows/categories.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_services.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/record_editor_window_panels.h"
#include "registry/windows/record_model.h"
#include "registry/windows/record_panels.h"
#include "registry/windows/search_groups.h"

#include <QHash>
#include <QUrl>

#include <cmath>

namespace qo {

namespace {

// Accepts the ASCII digits alone, where QChar::isDigit would also let through those of other
// scripts. An empty text fails, which is why ValoreInserito leaves a bare "++" as typed.
bool Cifre(const QString& testo) {
  if (testo.isEmpty()) return false;
  for (QChar c : testo)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// Null covers both a missing archive and a position outside its fields, so callers test one
// pointer. A position indexes DatiCampi directly and fields start at 1, not 0.
const INF_CAMPI* DatiCampo(const RecArchivio* a, int posizione) {
  if (a == nullptr || !IndiceValido(posizione, a->Arita)) return nullptr;
  return &a->DatiCampi[std::size_t(posizione)];
}

}  // namespace

// --- Pure rules.

QString ValoreInserito(const QString& testo, int riga, int righe,
                       const std::function<QString(int)>& valoreRiga) {
  // On the first row a lone "+" has no row above to read, so it falls through and is kept as
  // ordinary text.
  if (riga > 0 && testo == QLatin1String("+")) return valoreRiga(riga - 1);
  if (testo.contains(QLatin1String("++"))) {
    QString numero = testo;
    numero.remove(QLatin1String("++"));
    numero = numero.trimmed();
    // Fewer than six digits keep toInt well inside its range. "++3" reads the row with 0-based
    // index 2, while "++0" or a number beyond righe comes back as typed.
    if (Cifre(numero) && numero.size() < 6) {
      const int n = numero.toInt();
      if (n >= 1 && n <= righe) return valoreRiga(n - 1);
    }
    return testo;
  }
  return TogliControlli(PulisciTesto(testo));
}

// Branches on NUMOK (1 for a number, 2 for a date, otherwise a transformation when ARRNM is
// positive), then fits the result to the field's length. An unknown position returns the value
// untouched and uncut.
QString FormattaValoreCampo(const RecArchivio* archivio, int posizione, const QString& valore,
                            bool senzaSpaziSeLungo, QString* errore) {
  const INF_CAMPI* c = DatiCampo(archivio, posizione);
  if (c == nullptr) return valore;
  QString v = valore;
  const QString nome = QLatin1Char('"') + c->NomeCampo + QLatin1Char('"');
  if (c->NUMOK == 1) {
    double numero = 0.0;
    if (TestoNonVuoto(v)) {
      // The finite test keeps an infinity or a NaN from being formatted into the field; such a
      // value is reported like one that does not read.
      if (ConvertiNumero(v, numero, c->ARRNM) && std::isfinite(numero)) {
        v = FormattaNumero(c->ARRNM, false, numero);
        // Thousands points are given up before digits are: in a field of 7, "1.234,56" has 8
        // characters and becomes "1234,56", which fits without a cut.
        if (v.size() > c->LunghCampo) v = TogliSpazi(SostituisciCarattere(v, u'.', u' '));
      } else if (errore != nullptr) {
        *errore = QStringLiteral("Campo ") + nome + QStringLiteral(": valore numerico errato [") +
                  PulisciTesto(v) + QLatin1Char(']');
      }
    }
  } else if (c->NUMOK == 2) {
    // The check comes first, so that the year is shortened on a date already verified; a field of
    // exactly 8 characters has room for a two-digit year only.
    v = ControllaDataSePiena(v);
    v = DataAnnoBreve(v, c->LunghCampo == 8);
  } else if (c->ARRNM > 0) {
    v = TrasformaCampo(archivio, v, posizione);
  }
  // Done before the length test, so a value that fits once its blanks are gone is neither cut nor
  // reported: "IT 123" in a field of 5 becomes "IT123".
  if (senzaSpaziSeLungo && v.size() > c->LunghCampo) v = TogliSpazi(v);
  // The first error wins: a wrong number that is also too long keeps the number message. The
  // caller must pass in an empty text, or the cut goes unreported.
  if (v.size() > c->LunghCampo && errore != nullptr && errore->isEmpty())
    *errore = QStringLiteral("Campo ") + nome +
              QStringLiteral(
                  " troppo lungo: il valore è stato "
                  "tagliato a ") +
              QString::number(c->LunghCampo) + QStringLiteral(" caratteri");
  // QString::left returns the whole text for a negative count, so a negative field length is
  // raised to 0 and yields an empty value.
  return v.left(std::max(c->LunghCampo, 0));
}

// Tests one UTF-16 unit at a time and collects the failures in order of first appearance, so a
// letter that occurs twice is listed once. An empty result means the value can be stored.
QString CaratteriNonSalvabili(const QString& valore) {
  QString fuori;
  for (QChar c : valore)
    if (platform::ByteWindows1252(c.unicode()) < 0 && !fuori.contains(c)) fuori += c;
  return fuori;
}

// The fillers are compared whole, so ten zeros are still checked. Blanks are not trimmed here: a
// value made of spaces does not count as empty.
bool ValoreFiscaleEscluso(const QString& valore) {
  return valore.isEmpty() || valore == QLatin1String("00000000000") ||
         valore == QLatin1String("99999999999");
}

// Returns at most one text. With a single check on, its own message is given; with both on, only a
// value that fails both is an error, and the message is a common one.
QStringList ErroriFiscali(const QString& valore, bool partitaIva, bool codiceFiscale) {
  if (ValoreFiscaleEscluso(valore) || (!partitaIva && !codiceFiscale)) return {};
  const bool pivaErrata = partitaIva && !ControllaPartitaIva(valore);
  // The personal tax code is tested in upper case, so one typed in small letters is not an error
  // for that reason.
  const bool cfPersonaErrato = codiceFiscale && !ControllaCodiceFiscale(valore.toUpper());
  // One field holding both is wrong when the value is neither a VAT number nor a personal tax
  // code: a company's tax code is its VAT number, which the VAT test has already judged.
  if (partitaIva && codiceFiscale)
    return pivaErrata && cfPersonaErrato ? QStringList{QStringLiteral("Dati Fiscali errati")}
                                         : QStringList{};
  // A company's tax code may be its VAT number: digits only pass.
  const bool cfErrato = cfPersonaErrato && !Cifre(valore);
  if (pivaErrata) return {QStringLiteral("Partita IVA errata")};
  if (cfErrato) return {QStringLiteral("Codice Fiscale errato")};
  return {};
}

// The "=" counts only at the front and the "[" anywhere: "10*[A]" is active, "10=2" is not.
bool FormulaAttiva(const QString& formula) {
  return formula.startsWith(QLatin1Char('=')) || formula.contains(QLatin1Char('['));
}

// Works in three steps: fields replace their brackets, a leading mark picks the kind of result,
// and the expression is evaluated when a number is wanted. archivio must not be null, though
// posizione may be out of range, in which case the result is treated as text. Upper-casing the
// formula and the field names makes the lookup ignore case, and also turns literal words of the
// formula into capitals.
QString CalcolaFormulaEditor(const RecArchivio* archivio, int posizione, const QString& formula,
                             const QString& corrente, const std::function<QString(int)>& valore) {
  const INF_CAMPI* campo = DatiCampo(archivio, posizione);
  QString f;
  EspandiSegnaposti(Maiuscolo(formula), QString(), QString(), f, QString(), QString());
  // The names of the fields, first position first: "[" + name + "]" is looked up once per
  // bracket, left to right, and a value put in is never searched again.
  QHash<QString, int> nomi;
  for (int i = 1; i <= archivio->Arita; ++i) {
    const QString nome = Maiuscolo(archivio->DatiCampi[std::size_t(i)].NomeCampo);
    if (!nome.isEmpty() && !nomi.contains(nome)) nomi.insert(nome, i);
  }
  QString sostituito;
  int i = 0;
  while (i < f.size()) {
    // Without another complete pair of brackets the loop stops, and the unread tail is appended
    // unchanged after it.
    const int aperta = f.indexOf(QLatin1Char('['), i);
    if (aperta < 0) break;
    const int chiusa = f.indexOf(QLatin1Char(']'), aperta + 1);
    if (chiusa < 0) break;
    sostituito += f.mid(i, aperta - i);
    const auto trovato = nomi.constFind(f.mid(aperta + 1, chiusa - aperta - 1));
    if (trovato == nomi.constEnd()) {
      // An unknown name stays in the text with its brackets, so it remains visible in the result
      // instead of vanishing.
      sostituito += f.mid(aperta, chiusa - aperta + 1);
    } else {
      QString v = PulisciTesto(valore(trovato.value()));
      // A percent sign would reach the expression as a character, so "20%" goes in as 20, not as
      // 0.2.
      v.remove(QLatin1Char('%'));
      if (archivio->DatiCampi[std::size_t(trovato.value())].NUMOK == 1) {
        v = NormalizzaDecimali(v);
        // A blank numeric field counts as zero; otherwise "[A]*[B]" with B blank would leave "3*",
        // which has no second operand.
        if (v.isEmpty()) v = QStringLiteral("0");
      }
      sostituito += v;
    }
    i = chiusa + 1;
  }
  f = sostituito + f.mid(i);
  // A leading "#" is dropped before the other marks are looked for, so "#RISPOS..." is handled as
  // "RISPOS...".
  if (f.startsWith(QLatin1Char('#'))) f = PulisciTesto(f.mid(1));
  bool rispos = false;
  // By default a numeric field evaluates and other fields take the text. The marks below override
  // this in either direction.
  bool testo = campo == nullptr || campo->NUMOK != 1;
  // "RISPOS" forces an evaluation even in a text field. With A 5 and B 8, "RISPOS[A]-[B]" gives
  // -3, so the field keeps corrente.
  if (f.startsWith(QLatin1String("RISPOS"))) {
    f = PulisciTesto(f.mid(6));
    rispos = true;
  } else if (f.startsWith(QLatin1String("COD("))) {
    // The whole text, "COD(" included, goes to CodificaCifre and its result is final: no
    // evaluation or number format follows.
    QString codificato;
    CodificaCifre(f, codificato);
    return codificato;
  } else if (f.startsWith(QLatin1Char('[')) || f.startsWith(QLatin1Char('='))) {
    // A leading "=" asks for text even in a numeric field. With A 3 and B 4, "=[A]*[B]" gives
    // "3*4", whereas "[A]*[B]" is evaluated and gives 12.
    f = PulisciTesto(f.mid(1));
    testo = true;
  }
  if (testo && !rispos) return f;
  int pos = 0;
  int errore = 0;
  const double risultato = ValutaEspressione(f, pos, errore);
  // An expression that fails is returned as its substituted text, so the field shows what could
  // not be computed.
  if (errore != 0 || !std::isfinite(risultato)) return f;
  if (rispos && risultato <= 0.0) return corrente;
  return FormattaNumero(campo != nullptr ? campo->ARRNM : 0, false, risultato);
}

// Each tag gives a new text and leaves the argument alone; an unknown tag returns it unchanged.
QString TrasformaTestoMenu(const QString& testo, int tag) {
  switch (tag) {
    case 1:
      return Maiuscolo(testo);
    case 2:
      return Minuscolo(testo);
    case 3:
      // Lower-casing comes first, or capitals after the first letter would survive: "MARIO ROSSI"
      // becomes "Mario rossi".
      return PrimaLetteraMaiuscola(Minuscolo(testo));
    case 4: {
      QString r;
      InizialiMaiuscole(testo, r);
      return r;
    }
    case 5: {
      QString primo, secondo;
      // The two parts that DividiNomeCognome finds are rejoined in reverse order; the cleaning
      // removes the blank left over when one of them is empty.
      DividiNomeCognome(testo, QString(), primo, secondo);
      return PulisciTesto(secondo + QLatin1Char(' ') + primo);
    }
    case 6:
      return SoloCifre(testo);
    case 7:
      return SoloLettereSpazi(testo);
    case 8:
      return SoloAlfanumerici(testo);
    default:
      return testo;
  }
}

// The search text is percent-encoded, so "mario rossi" is sent as "mario%20rossi". "http" is
// looked for anywhere in the value, not just at its start, and in either case.
QString IndirizzoLink(const QString& valore) {
  const QString v = PulisciTesto(valore);
  if (!v.contains(QLatin1Char('.')))
    return QStringLiteral("https://duckduckgo.com/?q=") +
           QString::fromLatin1(QUrl::toPercentEncoding(v));
  if (!v.contains(QLatin1String("http"), Qt::CaseInsensitive)) return QStringLiteral("http://") + v;
  return v;
}

QString TestoLunghezza(int lunghezza, int lunghezzaCampo) {
  return QStringLiteral("Lung. ") + QString::number(lunghezza) + QLatin1Char('/') +
         QString::number(lunghezzaCampo);
}

// --- On the editor.

void ImpostaCampiControllo(TFormInser& f) {
  (void)f;
  RecArchivio* a = ARCHATT;
  // Slots are cleared before anything else, so nothing from the previously prepared archive
  // survives, even when there is no archive now. -1 means the check is off.
  CampoCitta = CampoPartitaIva = CampoCodiceFiscale = CampoColoreArticolo = -1;
  CampoDuplicato1 = CampoDuplicato2 = -1;
  if (a == nullptr) return;
  const bool articoli = a->DAT.TipoArchArticoliOk;
  const bool modifica = EditorInModifica();
  const auto posizione = [a](int numero) {
    const int p = NumCampoAttivo(a, numero);
    return IndiceValido(p, a->Arita) ? p : -1;
  };
  if (modifica && !articoli) {
    // The town lookup needs field 4 and at least one of fields 5 and 6; with field 4 alone the
    // slot stays off.
    if (a->DAT.AggiornareCapOk && posizione(4) > 0 && (posizione(5) > 0 || posizione(6) > 0))
      CampoCitta = posizione(4);
    if (a->DAT.ControllarePivaOk) CampoPartitaIva = posizione(9);
    if (a->DAT.ControllareCFisOk) CampoCodiceFiscale = posizione(10);
  }
  if (modifica && articoli) CampoColoreArticolo = posizione(51);
  if (ModoInserimento && a->DAT.ContrDuplInserOk) {
    if (IndiceValido(a->DAT.CAMPO_EL_CONTR1, a->Arita)) CampoDuplicato1 = a->DAT.CAMPO_EL_CONTR1;
    if (IndiceValido(a->DAT.CAMPO_EL_CONTR2, a->Arita)) CampoDuplicato2 = a->DAT.CAMPO_EL_CONTR2;
  }
  // This must come after the fiscal slots are set, as it copies them. It replaces both duplicate
  // slots chosen above, with -1 where the matching fiscal check is off.
  if (a->DAT.ContrDuplPivaCodFiscOkx) {
    CampoDuplicato1 = CampoPartitaIva;
    CampoDuplicato2 = CampoCodiceFiscale;
  }
}

// cambio marks the record as modified and comune allows the town lookup. A row without a valid
// field skips the checks, yet the cursor move and the panel refresh still happen.
void ConvalidaRiga(TFormInser& f, int riga, bool sposta, bool cambio, bool comune) {
  RecArchivio* a = ARCHATT;
  // Writing to the grid or showing a message can lead back here; the flag makes such a nested call
  // return at once. Each path that sets it must also clear it.
  if (f.ConvalidaInCorso || a == nullptr) return;
  f.ConvalidaInCorso = true;
  const int posizione = f.PosizioneRiga(riga);
  if (IndiceValido(posizione, a->Arita)) {
    const INF_CAMPI& c = a->DatiCampi[std::size_t(posizione)];
    const int righe = f.StringGridk2->rowCount();
    const QString v =
        ValoreInserito(f.Valore(riga), riga, righe, [&f](int r) { return f.Valore(r); });
    if (cambio) DatiModificatiOk = true;
    OpzioniValoreRecord opzioni;
    opzioni.Campi = CampiControlloEditor();
    opzioni.CercaComune = comune;
    opzioni.Formule = EditorInModifica();
    ModelloRecord record = f.ModelloRecordEditor();
    // The model is built from the grids, which may still hold a special input such as "+"; the
    // resolved value has to replace it before the checks run.
    record.ImpostaValore(posizione, v);
    const EsitoValoreRecord esito = ControllaValoreRecord(record, posizione, v, opzioni);
    // The all-fields grid takes the main grid's values, as the formulas read them.
    if (opzioni.Formule) CopiaGrigliaInDati(f);
    for (const CampoImpostato& collegato : esito.Collegati)
      f.ImpostaCampoPosizione(collegato.Posizione, collegato.Valore);
    // Written after the linked fields, so the row's own value prevails if both name the same
    // position. The messages come last, when the grid already shows the final values.
    f.ImpostaValore(riga, esito.Valore);
    for (const QString& messaggio : esito.Messaggi) MostraErrore(messaggio);
    if (posizione == CampoColoreArticolo) AggiornaColoreArticolo(f);
    // Called for its side effect: it fills the row's cached comment, and the returned text is not
    // needed.
    if (c.EsisteTabOk) CommentoRiga(f, riga);
  }
  f.ConvalidaInCorso = false;
  if (sposta) {
    // The guard is already down, so a check started by the cursor move can run. On the last row
    // the cursor stays where it is.
    const int nuova = std::min(riga + 1, f.StringGridk2->rowCount() - 1);
    f.StringGridk2->setCurrentCell(nuova, 2);
  }
  f.AggiornaPannello();
}

void ControlloUscitaRiga(TFormInser& f, int riga, bool altraRiga) {
  RecArchivio* a = ARCHATT;
  if (a == nullptr || !EditorInModifica() || riga < 0) return;
  const int posizione = f.PosizioneRiga(riga);
  if (!IndiceValido(posizione, a->Arita)) return;
  const QString valore = f.Valore(riga);
  // The value counts as changed only if this is the row whose entry text was saved in
  // TestoIngresso and the text now differs from it.
  const EsitoUscitaCampo esito =
      ControllaUscitaCampo(a->DatiCampi[std::size_t(posizione)], ModoInserimento, ModoModifica,
                           f.Opzioni().ControlloCampi,
                           riga == f.RigaIngresso && valore != f.TestoIngresso, altraRiga, valore);
  if (esito.Ripristina) f.ImpostaValore(riga, f.TestoIngresso);
  if (!esito.Errore.isEmpty()) MostraErrore(esito.Errore);
  // Refusing the question has the same effect as a forced restore: the text the row had on entry
  // comes back.
  if (!esito.Domanda.isEmpty() && !Conferma(esito.Domanda)) f.ImpostaValore(riga, f.TestoIngresso);
}

void ControlloNonInserire(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  if (a == nullptr) return;
  const int riga = f.RigaCorrente();
  const int posizione = f.PosizioneRiga(riga);
  if (!IndiceValido(posizione, a->Arita)) return;
  const QString errore =
      ErroreCampoDaNonInserire(a->DatiCampi[std::size_t(posizione)], ModoInserimento,
                               f.Opzioni().ControlloCampi, f.ValoreInModifica(riga));
  if (errore.isEmpty()) return;
  MostraErrore(errore);
  f.SvuotaValoreInModifica(riga);
}

void AggiornaEtichettaLunghezza(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  const int riga = f.RigaCorrente();
  const int posizione = f.PosizioneRiga(riga);
  if (a == nullptr || !IndiceValido(posizione, a->Arita)) {
    f.SvuotaLunghezza();
    return;
  }
  const int lunghezzaCampo = a->DatiCampi[std::size_t(posizione)].LunghCampo;
  const int lunghezza = int(f.ValoreInModifica(riga).size());
  const bool oltre = lunghezza > lunghezzaCampo;
  f.MostraLunghezza(TestoLunghezza(lunghezza, lunghezzaCampo), oltre);
  // Beeps only while the text grows past the limit: in a field of 10, going from 10 to 11 beeps,
  // and deleting from 12 to 11 does not. The last length must therefore be stored on each update.
  if (oltre && lunghezza > f.UltimaLunghezza) platform::Porta().Bip();
  f.UltimaLunghezza = lunghezza;
}

// The grid is copied into the all-fields data first because the formulas read their values there;
// without it they would work on stale ones. The fields returned by RicalcolaFormule are then
// written back.
void RicalcolaFormuleEditor(TFormInser& f) {
  if (ARCHATT == nullptr) return;
  CopiaGrigliaInDati(f);
  ModelloRecord record = f.ModelloRecordEditor();
  for (const CampoImpostato& c : RicalcolaFormule(record))
    f.ImpostaCampoPosizione(c.Posizione, c.Valore);
}

void TrasformaValoreCorrente(TFormInser& f, int tag) {
  // Closes the open cell editor first, so the transformation reads the text just typed and not the
  // one stored before it.
  f.StringGridk2->ConcludiModifica();
  const int riga = f.RigaCorrente();
  if (riga < 0 || !EditorInModifica()) return;
  f.ImpostaValore(riga, TrasformaTestoMenu(f.Valore(riga), tag));
  ConvalidaRiga(f, riga, true, true, false);
}

namespace {

// The name of the field's table file, with ".tab" (the private one of the element with
// privata).
QString NomeTabellaCampo(const RecArchivio* a, int posizione, bool privata,
                         const QString& categoria) {
  QString nome = PulisciTesto(a->DatiCampi[std::size_t(posizione)].NFTAB);
  if (!categoria.isEmpty()) nome += categoria;
  // A private table adds the element's code and the archive number: table "Zone" for code 12 in
  // archive 3 is "Zone__12_3.tab". Elements thus never share the file.
  if (privata && ElementoAttivo != nullptr) {
    nome += QStringLiteral("__") + InteroInTestoVuoto(ElementoAttivo->CodiceInt) +
            QLatin1Char('_') + InteroInTestoVuoto(a->NUMARCH);
    nome = SoloStampabili(nome);
  }
  return nome + QStringLiteral(".tab");
}

// The category of the size and colour tables, when they differ by category.
QString CategoriaTaglieColori(TFormInser& f, const RecArchivio* a, int posizione) {
  // An empty result means the common table. It also tells TabellaCampoCorrente to make its
  // existence check on a double click.
  if (!a->DAT.TipoArchArticoliOk || !TaglieColoriPerCategoriaOk) return {};
  if (posizione != NumCampoAttivo(a, 50) && posizione != NumCampoAttivo(a, 51)) return {};
  double categoria = 0.0;
  ConvertiNumero(f.ValoreCampoNum(16), categoria, 0);
  return FormattaNumero(0, true, categoria);
}

void ApriTabellaDestinazioni(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  if (!ModoModifica || ElementoAttivo == nullptr) {
    MostraErrore(
        QStringLiteral("La tabella delle \"Destinazioni Merce\" è visualizzabile solo in "
                       "fase di modifica del Cliente."));
    return;
  }
  const QString tabella =
      SoloStampabili(QStringLiteral("Dm_") + InteroInTestoVuoto(ElementoAttivo->CodiceInt) +
                     QLatin1Char('_') + InteroInTestoVuoto(a->NUMARCH)) +
      QStringLiteral(".tab");
  const QString iniziale = FormattaCampo(f.ValoreCampoNum(25)) +
                           FormattaCampo(f.ValoreCampoNum(26)) +
                           FormattaCampo(f.ValoreCampoNum(27));
  QString scelto;
  if (!ServiziScheda().ApriTabellaDestPag(f.ValoreCampoNum(1), tabella, iniziale, scelto, 1))
    return;
  // CampoSuccessivo takes one value off the front of the list per call, so the order of these
  // calls must match the order of the columns in the chosen row.
  QString lista = scelto;
  f.ImpostaCampoNum(25, CampoSuccessivo(lista));
  f.ImpostaCampoNum(26, CampoSuccessivo(lista));
  f.ImpostaCampoNum(27, CampoSuccessivo(lista));
  f.ImpostaCampoNum(56, CampoSuccessivo(lista));
}

// campi gives the order both for building the initial row and for unpacking the chosen one, so the
// two cannot drift apart.
void ApriTabellaPagamenti(TFormInser& f, const std::array<int, 3>& campi) {
  const QString iniziale = FormattaCampo(f.ValoreCampoNum(campi[0])) +
                           FormattaCampo(f.ValoreCampoNum(campi[1])) +
                           FormattaCampo(f.ValoreCampoNum(campi[2]));
  QString scelto;
  if (!ServiziScheda().ApriTabPagamenti(iniziale, scelto)) return;
  QString lista = scelto;
  for (int numero : campi) f.ImpostaCampoNum(numero, CampoSuccessivo(lista));
}

}  // namespace

// Tries the special tables first (search groups, destinations, shared payments, payment types) and
// opens the field's own table only when none applies. The private table bypasses them all. Outside
// edit mode a table can be viewed, but this function then writes nothing from it.
void TabellaCampoCorrente(TFormInser& f, bool privata, bool doppioClic) {
  RecArchivio* a = ARCHATT;
  const int riga = f.RigaCorrente();
  const int posizione = f.PosizioneRiga(riga);
  if (a == nullptr || !IndiceValido(posizione, a->Arita)) return;
  if (privata && ((!ModoModifica && !ModoVisualizza) || ElementoAttivo == nullptr)) {
    MostraErrore(
        QStringLiteral("La tabella \"Personale\" è visualizzabile solo in fase di "
                       "visualizzazione o modifica"));
    return;
  }
  // A reference, not a copy: ControllaTabellaCampo updates the array, and the EsisteTabOk test
  // below must see the new flag.
  INF_CAMPI& c = a->DatiCampi[std::size_t(posizione)];
  const bool clienti = a->TipoArc7 == AClienti7;
  const bool fornitori = a->TipoArc7 == AFornitori7;
  const int gruppo = NumCampoAttivo(a, a->DAT.TipoArchArticoliOk ? 58 : 36);
  if (!privata) {
    if (posizione == gruppo && IndiceValido(gruppo, a->Arita)) {
      if (ScegliGruppoRicerca(a->NUMARCH, a->TipoArc7, true, false, true, false) > 0 &&
          EditorInModifica() && IndiceValido(a->DAT.iNcCatRic, a->Arita))
        f.ImpostaCampoPosizione(a->DAT.iNcCatRic, PercorsoGruppoScelto);
      return;
    }
    if (clienti && (posizione == NumCampoAttivo(a, 25) || posizione == NumCampoAttivo(a, 26) ||
                    posizione == NumCampoAttivo(a, 27))) {
      ApriTabellaDestinazioni(f);
      return;
    }
    if ((clienti || fornitori) && TabellaPagamentiUnicaOk) {
      // These numbers identify fields, not positions; NumCampoAttivo maps them to the archive's
      // layout. Customers and suppliers keep the same three values under different numbers.
      const std::array<int, 3> campi =
          clienti ? std::array<int, 3>{37, 19, 66} : std::array<int, 3>{29, 19, 53};
      for (int numero : campi)
        if (posizione == NumCampoAttivo(a, numero)) {
          ApriTabellaPagamenti(f, campi);
          return;
        }
    }
  }
  const QString categoria = CategoriaTaglieColori(f, a, posizione);
  const QString tabella = NomeTabellaCampo(a, posizione, privata, categoria);
  const QString corrente = f.Valore(riga);
  QString scelto = corrente;
  if ((clienti || fornitori) && a->DAT.NcIncPag > 0 &&
      posizione == NumCampoAttivo(a, a->DAT.NcIncPag) && !privata) {
    QString tipoScelto;
    if (ServiziScheda().ApriTipiPagamento(c.NomeCampo, tabella, corrente, posizione,
                                          EditorInModifica(), tipoScelto) &&
        EditorInModifica())
      f.ImpostaValore(riga, tipoScelto.left(c.LunghCampo));
    ConvalidaRiga(f, riga, false, true, true);
    return;
  }
  // A double click on a field without a table file does nothing, while the explicit command goes
  // on to open the window. Tables split by category skip this test.
  if (doppioClic && categoria.isEmpty()) {
    ControllaTabellaCampo(a->DatiCampi, posizione);
    if (!c.EsisteTabOk) return;
  }
  ApriTabella(c.NomeCampo, QString(), tabella, scelto, TipoCategoriaCampo(a, posizione, true), true,
              EditorInModifica(), CampoCodiceScadenze(a, posizione), corrente);
  // Nothing is copied into the record when a private table was modified during the visit, even if
  // the choice was confirmed.
  if (TabellaConfermata && EditorInModifica() && !(privata && TabellaModificata)) {
    QString valore = PulisciTesto(scelto);
    QString resto;
    // A value in double quotes is taken whole, so separators inside it do not split it, and no
    // rest is left for the following rows.
    if (valore.size() >= 2 && valore.startsWith(QLatin1Char('"')) &&
        valore.endsWith(QLatin1Char('"'))) {
      valore = valore.mid(1, valore.size() - 2);
    } else {
      resto = valore;
      valore = CampoSuccessivo(resto);
    }
    f.ImpostaValore(riga, valore.left(c.LunghCampo));
    DatiModificatiOk = true;
    ConvalidaRiga(f, riga, false, false, true);
    // The code "300" empties the linked condition field; another code puts its table comment
    // there.
    if (CampoCodiceScadenze(a, posizione) && IndiceValido(a->DAT.iNcCondPag, a->Arita))
      f.ImpostaCampoPosizione(a->DAT.iNcCondPag, PulisciTesto(valore) == QLatin1String("300")
                                                     ? QString()
                                                     : CommentoScelto);
    // The rest of the chosen row fills the following rows, one field each.
    for (int r = riga + 1; !resto.isEmpty() && r < f.StringGridk2->rowCount(); ++r) {
      const int p = f.PosizioneRiga(r);
      // The filling ends at the first row without a field, and what remains of the chosen row is
      // dropped.
      if (!IndiceValido(p, a->Arita)) break;
      f.ImpostaValore(r, CampoSuccessivo(resto).left(a->DatiCampi[std::size_t(p)].LunghCampo));
    }
  }
  // The flag is refreshed once the window is closed, because CommentoRiga shows nothing for a
  // field whose EsisteTabOk is off.
  ControllaTabellaCampo(a->DatiCampi, posizione);
  f.StringGridk2->viewport()->update();
  f.AggiornaPannello();
}

QString CommentoRiga(TFormInser& f, int riga) {
  RecArchivio* a = ARCHATT;
  const int posizione = f.PosizioneRiga(riga);
  if (a == nullptr || !IndiceValido(posizione, a->Arita)) return {};
  const INF_CAMPI& c = a->DatiCampi[std::size_t(posizione)];
  if (!c.EsisteTabOk) return {};
  const QString valore = f.Valore(riga);
  // Column 0 of StringGrid_Tab holds the value a comment was made for and column 1 the comment. A
  // blank value is never a hit, since it would also match a cell not yet filled.
  if (riga < f.StringGrid_Tab->Righe() && f.StringGrid_Tab->Cella(0, riga) == valore &&
      !valore.isEmpty())
    return f.StringGrid_Tab->Cella(1, riga);
  QString commento;
  if (TestoNonVuoto(valore)) {
    // DescrizioneCodiceTabella is not told which table to search, so the read must come right
    // before it.
    LeggiTabella(PercorsoCompleto(DirArchivi, PulisciTesto(c.NFTAB) + QStringLiteral(".tab")), true,
                 true);
    QString descrizione = DescrizioneCodiceTabella(QString(), valore, QString());
    // Text from "<<" onwards is left out: "A1" described as "Standard<<note" gives "A1    --->
    // Standard".
    const int fine = descrizione.indexOf(QLatin1String("<<"));
    if (fine >= 0) descrizione = descrizione.left(fine);
    descrizione = PulisciTesto(descrizione);
    if (!descrizione.isEmpty()) commento = valore + QStringLiteral("    ---> ") + descrizione;
  }
  if (riga < f.StringGrid_Tab->Righe()) {
    f.StringGrid_Tab->ImpostaCella(0, riga, valore);
    f.StringGrid_Tab->ImpostaCella(1, riga, commento);
  }
  return commento;
}

void CopiaValoreSelezionato(TFormInser& f, const QString& selezionato) {
  if (!EditorInModifica()) return;
  QString testo = selezionato;
  // Qt marks paragraph ends in selected text with U+2029 rather than a newline. Once the
  // separators are unified a single split is enough, and empty parts are kept so that the values
  // stay aligned with the rows.
  testo.replace(QChar::ParagraphSeparator, QLatin1Char('|'));
  testo.replace(QLatin1Char(';'), QLatin1Char('|'));
  const QStringList parti = testo.split(QLatin1Char('|'));
  int riga = f.RigaCorrente();
  for (const QString& parte : parti) {
    if (riga < 0 || riga >= f.StringGridk2->rowCount()) break;
    f.ImpostaValore(riga, TogliControlli(parte));
    ConvalidaRiga(f, riga, true, true, false);
    // The commit has moved the cursor on, so the next part goes to the row it reached.
    riga = f.RigaCorrente();
  }
}

void ControlloDuplicatoRichiesto(TFormInser& f) {
  RecArchivio* a = ARCHATT;
  if (a == nullptr || !ModoInserimento) return;
  // A field shown in the main grid is read there, where the latest input is; otherwise it comes
  // from the all-fields grid, whose row is the position minus one (position 7 is row 6). A slot at
  // -1 gives an empty text.
  const auto valore = [&f, a](int posizione) {
    if (!IndiceValido(posizione, a->Arita)) return QString();
    const int riga = f.RigaPosizione(posizione);
    return riga >= 0 ? f.Valore(riga) : f.StringGridk1->Cella(0, posizione - 1);
  };
  const QString v1 = valore(CampoDuplicato1);
  const QString v2 = valore(CampoDuplicato2);
  if (EsisteDuplicatoControllo(a, v1, v2))
    MostraErrore(QStringLiteral("ATTENZIONE, [") + MsgDuplicatoControllo(v1, v2) +
                 QStringLiteral("] elemento duplicato"));
  else
    MostraTesto(QStringLiteral("Elemento NON duplicato"));
}

void TrovaInGriglia(TFormInser& f, bool continua) {
  if (PulisciTesto(f.TestoDaCercare()).isEmpty()) return;
  // Continuing starts on the row after the current one, so the same hit is not found again; a new
  // search starts from the top.
  const int inizio = continua ? std::max(f.RigaCorrente() + 1, 0) : 0;
  int colonna = 0;
  if (CercaTestoGriglia(0, 1, inizio, *f.ComboBox_Ric, *f.StringGridk2, colonna, 1))
    f.AbilitaContinuaRicerca();
}

void CalcolatriceCampo(TFormInser& f) {
  const int riga = f.RigaCorrente();
  // The result is used only when the cursor is on the value column of the first page in edit mode.
  // Elsewhere the calculator opens empty and what it returns is ignored.
  const bool suValore =
      EditorInModifica() && PaginaAttiva == 0 && riga >= 0 && f.StringGridk2->currentColumn() == 2;
  const QString risultato = ApriCalcolatrice(suValore ? f.Valore(riga) : QString(), suValore);
  if (suValore && risultato != f.Valore(riga)) {
    f.ImpostaValore(riga, risultato);
    ConvalidaRiga(f, riga, false, true, false);
  }
}

void CalcolatriceDate(TFormInser& f) {
  const int riga = f.RigaCorrente();
  const bool suValore =
      EditorInModifica() && PaginaAttiva == 0 && riga >= 0 && f.StringGridk2->currentColumn() == 2;
  QString risultato;
  CalcolaDate(suValore ? f.Valore(riga) : QString(), suValore, false, risultato);
  // An empty result leaves the row as it is. The value is written without a commit, so the
  // modified flag has to be set here.
  if (suValore && !risultato.isEmpty() && risultato != f.Valore(riga)) {
    f.ImpostaValore(riga, risultato);
    DatiModificatiOk = true;
  }
}

void ApriLinkValore(TFormInser& f) {
  const int riga = f.RigaCorrente();
  // A blank value stops here; IndirizzoLink would turn it into a web search for nothing.
  if (riga < 0 || TestoVuoto(f.Valore(riga))) return;
  ApriCollegamento(QUrl::fromUserInput(IndirizzoLink(f.Valore(riga))));
}

void VisualizzaDato(TFormInser& f) {
  const int riga = f.RigaCorrente();
  if (riga < 0) return;
  // The command has two uses: a filled value is opened, and a blank one, in edit mode, lets the
  // person choose a file to link.
  const QString valore = PulisciTesto(f.Valore(riga));
  if (!valore.isEmpty()) {
    // A file, folder or address: opened with its program, asking first when it would run one.
    ApriCollegamento(QUrl::fromUserInput(valore, CartellaArchivi(), QUrl::AssumeLocalFile));
    return;
  }
  if (!EditorInModifica()) return;
  const QString file =
      platform::Porta().ScegliFileDaAprire(QStringLiteral("File da collegare"), CartellaScambio(),
                                           QStringLiteral("File pdf (*.pdf);;Tutti i File (*.*)"));
  if (file.isEmpty()) return;
  // A name cut to the field would link another file, or none.
  const INF_CAMPI* c = DatiCampo(ARCHATT, f.PosizioneRiga(riga));
  if (c != nullptr && file.size() > c->LunghCampo) {
    MostraErrore(QStringLiteral("Il nome del file è più lungo del campo \"") + c->NomeCampo +
                 QStringLiteral("\" (") + QString::number(c->LunghCampo) +
                 QStringLiteral(" caratteri): il file non è stato collegato"));
    return;
  }
  f.ImpostaValore(riga, file);
  DatiModificatiOk = true;
}

}  // namespace qo
