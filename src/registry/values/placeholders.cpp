/*
 * Replaces bracketed tags in texts by current values and computes record fields from formulas
 * built on the same tags. The text functions run one replacement after another over a growing
 * result, so the order of the tags counts. RicalcolaFormule drives the formulas: it reads each
 * field, has CalcolaFormulaCampo substitute and evaluate, and writes changed results back into the
 * record until a pass changes nothing. Field positions start at 1, and the loops over them take
 * their bound from AritaSicura.
 */
#include "registry/values/placeholders.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/expression_evaluator.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "registry/archive/registry_names.h"
#include "registry/values/value_checks.h"

#include <QTime>

#include <utility>
#include <vector>

namespace qo {

namespace {

// Formulas that feed each other in a circle might never settle; this bound ends the recalculation.
constexpr int MaxPassateFormule = 61;

// The value put in place of a tag: trimmed and without "%".
QString ValoreSenzaPercento(const QString& valore) {
  // Trimming comes before the removal of "%", so "10 %" becomes "10 " with its blank kept.
  QString v = PulisciTesto(valore);
  return v.remove(QLatin1Char('%'));
}

QString DataPiuGiorni(int n) {
  QString t;
  DataLavoroPiuGiorniTesto(n, t);
  return t;
}

QString DataOggi() {
  QString t;
  DataOggiTesto(t);
  return t;
}

QString OraOggi() {
  return AdessoPc().time().toString(QStringLiteral("hh:mm"));
}

// Replaces every occurrence of the placeholder p (any case) by the value, left to right.
// The search goes on after the inserted value, so a value that contains p is not expanded
// again (searching from the start each time would never end).
QString SostituisciTutti(const QString& testo, const QString& p, const QString& valore) {
  // An empty placeholder would match at every position and the loop would never end.
  if (p.isEmpty()) return testo;
  QString t = testo;
  int da = 0;
  while (true) {
    const int i = t.indexOf(p, da, Qt::CaseInsensitive);
    if (i < 0) break;
    t.replace(i, p.size(), valore);
    da = i + valore.size();
  }
  return t;
}

// The fixed tags whose value does not depend on a document, in replacement order ("DATA OGGI"
// first; EspandiSegnaposti puts the document's tags after it, the signatures last).
std::vector<std::pair<QString, QString>> TagFissiCorrenti() {
  // EspandiSegnaposti takes the first entry by its place in the list, so "DATA OGGI" has to stay
  // in front.
  return {
      {QStringLiteral("DATA OGGI"), DataOggi()},
      {QStringLiteral("ORA OGGI"), OraOggi()},
      {QStringLiteral("NOME UTENTE"), NomeUtenteCodice(NumUtenteAttivo)},
      {QStringLiteral("NOTE UTENTE"), NoteUtenteCodice(NumUtenteAttivo)},
      {QStringLiteral("POSTAZIONE"), NomeUtentePostazione},
      {QStringLiteral("NOME AZIENDA"), NomeAzienda},
      {QStringLiteral("DATA AVANTIERI"), DataPiuGiorni(-2)},
      {QStringLiteral("DATA IERI"), DataPiuGiorni(-1)},
      {QStringLiteral("DATA DOMANI"), DataPiuGiorni(1)},
      {QStringLiteral("DATA DOPODOMANI"), DataPiuGiorni(2)},
  };
}

QString TagCampo(const RecArchivio* archivio, int posizione) {
  return TagTraParentesi(
      Maiuscolo(archivio->DatiCampi[static_cast<std::size_t>(posizione)].NomeCampo));
}

// Bounds the field count to 0..MaxCampiArchivio so that loops from 1 stay within DatiCampi. A null
// archive gives 0, and so the loop bodies that read the archive are not entered.
int AritaSicura(const RecArchivio* archivio) {
  if (archivio == nullptr) return 0;
  return qBound(0, archivio->Arita, MaxCampiArchivio);
}

}  // namespace

void SostituisciSegnaposto(const QString& testo, const QString& tag, const QString& valore,
                           QString& risultato) {
  // The result is built in a separate string before it is assigned, so testo and risultato may be
  // the same variable.
  risultato = SostituisciTutti(testo, TagTraParentesi(tag), valore);
}

void SostituisciRigaDoc(const QString& testo, int riga, QString& risultato) {
  SostituisciSegnaposto(testo, QStringLiteral("RIGA DOC"), QString::number(riga), risultato);
}

void EspandiSegnaposti(const QString& testo, const QString& numeroProgressivo,
                       const QString& dataDocumento, QString& risultato,
                       const QString& dataConsegna, const QString& numeroDocumento) {
  risultato = testo;
  if (testo.isEmpty()) return;
  const std::vector<std::pair<QString, QString>> fissi = TagFissiCorrenti();
  std::vector<std::pair<QString, QString>> tag = {
      fissi.front(),  // "DATA OGGI"
      {QStringLiteral("DATA DOC"), dataDocumento},
      {QStringLiteral("ANNO DOC"), AnnoTestoDaData(dataDocumento)},
      {QStringLiteral("ANNO2 DOC"), AnnoDueCifreDaData(dataDocumento)},
      {QStringLiteral("NUM PROG"), numeroProgressivo},
      {QStringLiteral("NUM DOC"), numeroDocumento},
      {QStringLiteral("DATA CONS"), dataConsegna},
  };
  tag.insert(tag.end(), fissi.begin() + 1, fissi.end());
  tag.insert(tag.end(), {{QStringLiteral("FIRMA 1"), Firma1},
                         {QStringLiteral("FIRMA 2"), Firma2},
                         {QStringLiteral("FIRMA 3"), Firma3}});
  // Each tag is searched in the result of the previous ones. A progressive number that contains
  // "[NUM DOC]" therefore gets it expanded, while a document number that contains "[NUM PROG]"
  // keeps it as text.
  for (const auto& [nome, valore] : tag) {
    QString t;
    SostituisciSegnaposto(risultato, nome, valore, t);
    risultato = t;
  }
}

void EspandiCampiRecord(const QString& testo, const RecArchivio* archivio, const REC_254& record,
                        QString& risultato) {
  QString t = testo;
  const int arita = AritaSicura(archivio);
  // The loop ends as soon as no "[" is left, which saves building the remaining field tags.
  for (int i = 1; i <= arita && t.contains(QLatin1Char('[')); ++i) {
    const QString tag = TagCampo(archivio, i);
    if (!t.contains(tag, Qt::CaseInsensitive)) continue;
    t = SostituisciTutti(t, tag, ValoreSenzaPercento(LeggiCampoSenzaNote(archivio, record, i)));
  }
  // This also removes bracketed text that came in with a field value; with "#[" in the text,
  // unknown tags stay.
  RimuoviSegnaposti(t, risultato);
}

void RimuoviSegnaposti(const QString& testo, QString& risultato) {
  risultato = testo;
  if (testo.contains(QLatin1String("#["))) return;
  // Each round cuts from the first "[" to the first "]", so "[a[b]c]" leaves "c]". A "]" ahead of
  // the first "[" ends the loop: "a] [b]" stays as it is.
  while (!risultato.isEmpty()) {
    const int i = risultato.indexOf(QLatin1Char('['));
    const int j = risultato.indexOf(QLatin1Char(']'));
    if (i < 0 || j < 0 || i >= j) break;
    risultato.remove(i, j - i + 1);
  }
}

void EstraiTraQuadre(const QString& testo, QString& risultato) {
  const int i = testo.indexOf(QLatin1Char('['));
  const int j = testo.indexOf(QLatin1Char(']'));
  if (i >= 0 && j >= 0 && i < j)
    risultato = PulisciTesto(testo.mid(i + 1, j - i - 1));
  else
    risultato.clear();
}

// The lowest field position wins, not the tag that comes first in the text: with the tags of
// fields 5 and 2 in that order the result is 2.
int CampoSegnapostoInTesto(const RecArchivio* archivio, const QString& testo) {
  if (!testo.contains(QLatin1Char('[')) || !testo.contains(QLatin1Char(']'))) return 0;
  const int arita = AritaSicura(archivio);
  for (int i = 1; i <= arita; ++i)
    if (testo.contains(TagCampo(archivio, i), Qt::CaseInsensitive)) return i;
  return 0;
}

// The key takes characters 4 to 14 and the text starts at 16, after the closing bracket. Digit d
// becomes key character d, the comma becomes key character 10 and other characters stay. With the
// key ABCDEFGHIJK the text "12,5" becomes "BCKF". When fewer than 11 characters follow the first
// four, the trimmed input is returned uncoded.
void CodificaCifre(const QString& testo, QString& risultato) {
  const QString t = PulisciTesto(testo);
  const QString chiave = t.mid(4, 11);
  if (chiave.size() != 11) {
    risultato = t;
    return;
  }
  QString r = PulisciTesto(t.mid(16));
  for (QChar& c : r) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
      c = chiave.at(c.unicode() - '0');
    else if (c == QLatin1Char(','))
      c = chiave.at(10);
  }
  risultato = r;
}

// Works on an upper-case copy of the formula: fixed tags first, then field tags, then the prefix,
// and last the arithmetic. The arithmetic runs only for a valid position whose field has NUMOK 1
// and while no step has turned the result into text. Literal text in the formula comes out in
// upper case too.
void CalcolaFormulaCampo(int posizione, const QString& corrente, const QString& formula,
                         QString& valore, const REC_254& record, const RecArchivio* archivio) {
  const int arita = AritaSicura(archivio);
  const bool posizioneValida = posizione >= 1 && posizione <= arita;
  bool numerico =
      posizioneValida && archivio->DatiCampi[static_cast<std::size_t>(posizione)].NUMOK == 1;
  QString f = Maiuscolo(formula);

  for (const auto& [nome, v] : TagFissiCorrenti()) {
    const QString tag = TagTraParentesi(nome);
    if (!f.contains(tag)) continue;
    f = SostituisciTutti(f, tag, ValoreSenzaPercento(v));
    // One fixed tag is enough to make the whole result text, even in a numeric field, so a date is
    // not evaluated as a subtraction or division.
    numerico = false;
  }

  for (int j = 1; j <= arita && f.contains(QLatin1Char('[')); ++j) {
    const QString tag = TagCampo(archivio, j);
    if (!f.contains(tag)) continue;
    QString v = ValoreSenzaPercento(LeggiCampoPulito(archivio, record, j));
    if (archivio->DatiCampi[static_cast<std::size_t>(j)].NUMOK == 1) {
      v = NormalizzaDecimali(v);
      // An empty numeric field counts as zero: "[A]+[B]" with 5 and nothing becomes "5+0" and not
      // the incomplete "5+".
      if (v.isEmpty()) v = QStringLiteral("0");
    }
    f = SostituisciTutti(f, tag, v);
  }

  if (!PulisciTesto(f).isEmpty()) {
    // The "#" only tells RicalcolaFormule when to apply the formula, so it goes before the other
    // prefixes are tested.
    if (f.startsWith(QLatin1Char('#'))) f = PulisciTesto(f.mid(1));
    bool condizionale = false;
    // With this prefix a numeric result is taken only above zero: "RISPOS 3-5" gives -2 and the
    // field keeps corrente.
    if (f.startsWith(QLatin1String("RISPOS"))) {
      f = PulisciTesto(f.mid(6));
      condizionale = true;
    } else if (f.startsWith(QLatin1String("COD("))) {
      QString c;
      CodificaCifre(f, c);
      f = c;
      numerico = false;
    } else if (f.startsWith(QLatin1Char('['))) {
      f = PulisciTesto(f.mid(1));
      numerico = false;
    }
    if (numerico) {
      int pos = 0;
      int errore = 0;
      const double risultato = ValutaEspressione(f, pos, errore);
      // When the evaluation reports an error, the substituted expression itself becomes the value.
      if (errore == 0) {
        if (!condizionale || risultato > 0) {
          QString testo;
          FormattaNumero(archivio->DatiCampi[static_cast<std::size_t>(posizione)].ARRNM, true,
                         testo, risultato);
          f = testo;
        } else {
          f = corrente;
        }
      }
    }
  }
  valore = f;
}

// A written result is seen at once by the later fields of the same pass; a formula that refers to
// a later field gets its new value in the next pass.
void RicalcolaFormule(const RecArchivio* archivio, REC_254& record) {
  const int arita = AritaSicura(archivio);
  for (int passata = 0; passata < MaxPassateFormule; ++passata) {
    bool cambiato = false;
    for (int j = 1; j <= arita; ++j) {
      const QString& formula = archivio->DatiCampi[static_cast<std::size_t>(j)].LFORM;
      // A formula without any tag does not depend on the record and is not applied here.
      if (PulisciTesto(formula).isEmpty() || !formula.contains(QLatin1Char('['))) continue;
      // A formula with "#" in front only fills a blank field; a value already there is kept.
      if (formula.startsWith(QLatin1Char('#')) &&
          !PulisciTesto(LeggiCampo(archivio, record, j)).isEmpty())
        continue;
      const QString corrente = LeggiCampoPulito(archivio, record, j);
      QString nuovo;
      CalcolaFormulaCampo(j, corrente, formula, nuovo, record, archivio);
      // The new value gets the field's own transformation before the comparison, so that it is
      // compared in the form in which it would be stored.
      nuovo = PulisciTesto(TrasformaCampo(archivio, nuovo, j));
      // The joined text is "0" exactly when one value is empty and the other is "0". The two count
      // as equal, so an empty field does not receive a zero.
      if (nuovo != corrente && corrente + nuovo != QLatin1String("0")) {
        ScriviCampo(archivio, record, nuovo, j);
        cambiato = true;
      }
    }
    if (!cambiato) break;
  }
}

}  // namespace qo
