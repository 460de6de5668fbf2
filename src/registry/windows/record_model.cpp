/*
 * Runs an entered value through the record's checks and returns the outcome as data.
 * ControllaValoreRecord works on a copy of the record: the town lookup comes first, then the
 * formulas, then formatting, and last the fiscal and duplicate tests, so the order decides which
 * value each step sees. RicalcolaFormule instead changes the record it is given and lists the
 * changes. The rules for protected and mandatory fields stand apart and depend only on their
 * arguments. The editor's control slots and the town found live in shared variables, which are
 * copied here into plain structs.
 */
#include "registry/windows/record_model.h"

#include "foundation/text/text_utils.h"
#include "registry/archive/registry_names.h"
#include "registry/places/municipalities.h"
#include "registry/places/municipalities_window.h"
#include "registry/values/field_queries.h"
#include "registry/values/value_checks.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_values.h"

#include <algorithm>

namespace qo {

namespace {

// Bounds the loop for formulas that never settle, such as two fields that each add one to the
// other.
constexpr int MaxPassateFormuleScheda = 61;

// Blank and "0" count as the same value of a computed field.
bool CambioFormula(const QString& vecchio, const QString& nuovo) {
  if (vecchio == nuovo) return false;
  const QString v = vecchio.trimmed();
  const QString n = nuovo.trimmed();
  // Only a blank against exactly "0" is treated as equal: blank to "0" is no change, while "0.00"
  // to "0" is one.
  if ((v.isEmpty() && n == QLatin1String("0")) || (v == QLatin1String("0") && n.isEmpty()))
    return false;
  return true;
}

bool Campo(const RecArchivio* a, int posizione) {
  return a != nullptr && IndiceValido(posizione, a->Arita);
}

}  // namespace

// --- The record.

QString ModelloRecord::Valore(int posizione) const {
  // Positions start at 1, and the list may be shorter than the archive's fields: a position past
  // its end reads as empty.
  if (posizione < 1 || posizione > Valori.size()) return {};
  return Valori[posizione - 1];
}

// A standard number is not a position: NumCampoAttivo translates it for this archive, and the
// result is tested before use.
QString ModelloRecord::ValoreNum(int numero) const {
  const int posizione = NumCampoAttivo(Archivio, numero);
  if (!Campo(Archivio, posizione)) return {};
  return PulisciTesto(Valore(posizione));
}

// Grows the list with empty values up to the position: with 3 values, setting position 5 adds two
// and fills index 4. The archive's field count is not checked here; ImpostaCampo does that.
void ModelloRecord::ImpostaValore(int posizione, const QString& valore) {
  if (posizione < 1) return;
  while (Valori.size() < posizione) Valori.append(QString());
  Valori[posizione - 1] = valore;
}

bool ModelloRecord::ImpostaCampo(int posizione, const QString& valore) {
  if (!Campo(Archivio, posizione)) return false;
  // A negative length counts as 0 and stores an empty text; passed to left() it would keep the
  // whole string.
  ImpostaValore(posizione, PulisciTesto(valore).left(std::max(
                               Archivio->DatiCampi[std::size_t(posizione)].LunghCampo, 0)));
  return true;
}

CampiControlloRecord CampiControlloEditor() {
  CampiControlloRecord c;
  c.Citta = CampoCitta;
  c.PartitaIva = CampoPartitaIva;
  c.CodiceFiscale = CampoCodiceFiscale;
  c.ColoreArticolo = CampoColoreArticolo;
  c.Duplicato1 = CampoDuplicato1;
  c.Duplicato2 = CampoDuplicato2;
  return c;
}

// CercaComune leaves the town in shared variables, so they are copied at once, and only when it
// returned true.
std::optional<ComuneTrovatoRecord> CercaComuneEditor(const QString& citta) {
  if (!CercaComune(citta, true, false)) return std::nullopt;
  return ComuneTrovatoRecord{ComuneTrovato, ProvinciaTrovata, CapTrovato, RegioneTrovata};
}

// --- Formulas.

std::vector<CampoImpostato> RicalcolaFormule(ModelloRecord& record) {
  std::vector<CampoImpostato> cambiati;
  const RecArchivio* a = record.Archivio;
  if (a == nullptr) return cambiati;
  std::vector<int> conFormula;
  for (int p = 1; p <= a->Arita; ++p)
    if (FormulaAttiva(a->DatiCampi[std::size_t(p)].LFORM)) conFormula.push_back(p);
  if (conFormula.empty()) return cambiati;
  const auto valore = [&record](int p) { return record.Valore(p); };
  const auto calcola = [&](int p) {
    const QString& formula = a->DatiCampi[std::size_t(p)].LFORM;
    const QString corrente = record.Valore(p);
    // A formula starting with "#" only fills a field left blank.
    if (formula.startsWith(QLatin1Char('#')) && TestoNonVuoto(corrente)) return false;
    const QString nuovo = CalcolaFormulaEditor(a, p, formula, corrente, valore);
    if (!CambioFormula(corrente, nuovo)) return false;
    record.ImpostaCampo(p, nuovo);
    // Reads the value back because ImpostaCampo trims and cuts it. A field that changes in two
    // passes is listed twice, the later entry holding the final value, so the list must be applied
    // in order.
    cambiati.push_back({p, record.Valore(p)});
    return true;
  };
  // A formula may read a field computed after it. If 2 reads 5, pass one computes 2 from the old 5
  // and then changes 5, pass two corrects 2, and pass three changes nothing and ends the loop.
  for (int passata = 0; passata < MaxPassateFormuleScheda; ++passata) {
    bool cambiato = false;
    for (int p : record.Mostrati)
      if (Campo(a, p) && FormulaAttiva(a->DatiCampi[std::size_t(p)].LFORM))
        cambiato = calcola(p) || cambiato;
    // calcola stands before || so that it runs for each field; the other way round, the first
    // change would skip the formulas left in the pass.
    for (int p : conFormula) cambiato = calcola(p) || cambiato;
    if (!cambiato) break;
  }
  return cambiati;
}

// --- Protected and mandatory fields.

EsitoUscitaCampo ControllaUscitaCampo(const INF_CAMPI& campo, bool inserimento, bool modifica,
                                      bool controlloAttivo, bool cambiato, bool altraRiga,
                                      const QString& valore) {
  EsitoUscitaCampo esito;
  if (!controlloAttivo && campo.MODIF != 2) return esito;
  const QString nome = QLatin1Char('"') + campo.NomeCampo + QLatin1Char('"');
  // While a record is modified, MODIF 1, 2 and 4 protect the field; on insert only 2 does. A
  // change under 2 is undone with an error, under 1 or 4 it is only put to the person as a
  // question.
  const bool protetto = (modifica && (campo.MODIF == 1 || campo.MODIF == 2 || campo.MODIF == 4)) ||
                        (inserimento && campo.MODIF == 2);
  if (protetto && cambiato) {
    if (campo.MODIF == 2) {
      esito.Ripristina = true;
      esito.Errore = QStringLiteral("Campo ") + nome +
                     QStringLiteral(" non modificabile (sbloccabile da Archivi ... Dati Campi)");
    } else {
      esito.Domanda = QStringLiteral("Confermi variazione");
    }
  }
  if (campo.MODIF == 3 && altraRiga && TestoVuoto(valore))
    esito.Errore = QStringLiteral("Campo ") + nome + QStringLiteral(" obbligatorio");
  return esito;
}

QString ErroreCampoDaNonInserire(const INF_CAMPI& campo, bool inserimento, bool controlloAttivo,
                                 const QString& testo) {
  // MODIF 4 gives this error only on insert; on modification ControllaUscitaCampo asks for
  // confirmation instead.
  if (!inserimento || !controlloAttivo || campo.MODIF != 4 || testo.isEmpty()) return {};
  return QStringLiteral("Campo \"") + campo.NomeCampo + QStringLiteral("\" da non inserire");
}

// --- The check of one value.

EsitoValoreRecord ControllaValoreRecord(const ModelloRecord& record, int posizione,
                                        const QString& valore, const OpzioniValoreRecord& opzioni) {
  EsitoValoreRecord esito;
  esito.Valore = valore;
  const RecArchivio* a = record.Archivio;
  if (!Campo(a, posizione)) return esito;
  const CampiControlloRecord& campi = opzioni.Campi;
  // A copy, so the caller's record keeps its values and changes leave only through esito.
  ModelloRecord m = record;
  QString v = valore;

  // A record whose country prefix names another country skips the town lookup and the fiscal
  // checks.
  const int paese = CampoPrefissoPaese(a);
  const int posPaese = NumCampoAttivo(a, paese);
  // When the country field itself is being checked, the record still holds its old value, so the
  // new one is tested.
  const bool estero = !a->DAT.TipoArchArticoliOk && Campo(a, posPaese) &&
                      PaeseEstero(posPaese == posizione ? v : m.ValoreNum(paese));

  // The town found in the postal-code table fills province, postal code and region; a town
  // with a region is Italian.
  if (!estero && opzioni.CercaComune && posizione == campi.Citta && TestoNonVuoto(v)) {
    const auto trovato = opzioni.Comune ? opzioni.Comune(v) : CercaComuneEditor(v);
    if (trovato) {
      v = PulisciTesto(trovato->Comune);
      // Skips a standard field the archive lacks, and reports the value as cut to the field's
      // length.
      const auto imposta = [&](int numero, const QString& testo) {
        const int p = NumCampoAttivo(a, numero);
        if (p > 0 && m.ImpostaCampo(p, testo)) esito.Collegati.push_back({p, m.Valore(p)});
      };
      imposta(5, trovato->Provincia);
      imposta(6, trovato->Cap);
      imposta(7, trovato->Regione);
      if (TestoNonVuoto(trovato->Regione)) imposta(50, QStringLiteral("IT"));
    }
  }
  // The new value must be in the copy before the formulas run, or they would compute from the old
  // one. It is read back afterwards because a formula may compute this very field.
  m.ImpostaValore(posizione, v);
  if (opzioni.Formule) {
    for (CampoImpostato& c : RicalcolaFormule(m)) esito.Collegati.push_back(std::move(c));
    v = m.Valore(posizione);
  }

  // Cleaning and formatting by the field's kind; the fiscal and colour fields lose their
  // blanks when too long.
  const bool fiscale = posizione == campi.PartitaIva || posizione == campi.CodiceFiscale;
  QString errore;
  v = FormattaValoreCampo(a, posizione, v, fiscale || posizione == campi.ColoreArticolo, &errore);
  if (!errore.isEmpty()) esito.Messaggi << errore;
  const QString senzaSpazi = TogliSpazi(v);
  if (posizione == campi.CodiceFiscale) v = v.toUpper();
  if (fiscale && !estero)
    esito.Messaggi << ErroriFiscali(senzaSpazi, posizione == campi.PartitaIva,
                                    posizione == campi.CodiceFiscale);

  // The control fields: another element holding the same value is reported.
  if (TestoNonVuoto(v) && (posizione == campi.Duplicato1 || posizione == campi.Duplicato2)) {
    const auto duplicato = [&](const QString& v1, const QString& v2) {
      return opzioni.Duplicato ? opzioni.Duplicato(v1, v2) : EsisteDuplicatoControllo(a, v1, v2);
    };
    // Each control value goes in its own argument with the other left empty. If both slots name
    // the same field, the second search runs only when the first finds nothing.
    bool trovato = posizione == campi.Duplicato1 && duplicato(v, QString());
    if (!trovato && posizione == campi.Duplicato2) trovato = duplicato(QString(), v);
    if (trovato)
      esito.Messaggi << QStringLiteral("ATTENZIONE, \"") + NomeElementoArchivio(a) +
                            QStringLiteral("\" duplicato [") + PulisciTesto(v) + QLatin1Char(']');
  }
  // Messages do not hold the value back: it is returned formatted even when errors were found.
  esito.Valore = v;
  return esito;
}

}  // namespace qo
