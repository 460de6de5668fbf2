/*
 * Reads and writes lists of fields held in one text. The consuming readers shorten the caller's
 * list as they go, so the list itself is the reading position, and the calls must follow the order
 * in which the fields were written. Reading by index and replacing rest on LimitiCampo, which
 * scans for the bounds of a field and changes nothing. The lookups walk copies of their lists.
 * Nothing is remembered between calls.
 */
#include "foundation/text/field_lists.h"

#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"

#include <algorithm>

namespace qo {

namespace {

const QString kBarraVerticale = QStringLiteral("|");
const QString kTilde = QStringLiteral("~");
const QString kDollaro = QStringLiteral("$");
const QString kTab = QStringLiteral("\t");
const QString kTag = QStringLiteral("<i>");

// The first n characters, one fewer when the cut would split a surrogate pair.
QString TagliaA(const QString& testo, int n) {
  if (testo.size() <= n) return testo;
  // With n = 3 and a pair at indexes 2 and 3, the cut would keep half a pair, so n drops to 2. The
  // test n > 0 keeps at(n - 1) from reading before the text.
  if (n > 0 && testo.at(n - 1).isHighSurrogate()) --n;
  return testo.left(n);
}

}  // namespace

// --- The general tokenizer.

void EstraiFinoA(QString& lista, const QString& separatore, QString& campo) {
  // QString finds an empty text at index 0, which would give empty fields and never shorten the
  // list, so an empty separator is sent to the whole-list branch instead.
  const qsizetype p = separatore.isEmpty() ? -1 : lista.indexOf(separatore);
  if (p < 0) {
    campo = lista;
    lista.clear();
    return;
  }
  // The field is copied out before the list is cut; campo and lista must be different variables.
  campo = lista.left(p);
  // The whole rest stays in the list, however long it is.
  lista.remove(0, p + separatore.size());
}

void EstraiFinoAPulito(QString& lista, const QString& separatore, QString& campo) {
  EstraiFinoA(lista, separatore, campo);
  campo = PulisciTesto(campo);
}

void PrimoCampoFinoA(const QString& testo, const QString& separatore, QString& campo) {
  const qsizetype p = separatore.isEmpty() ? -1 : testo.indexOf(separatore);
  campo = p < 0 ? testo : testo.left(p);
}

void PrimoCampoFinoAPulito(const QString& testo, const QString& separatore, QString& campo) {
  PrimoCampoFinoA(testo, separatore, campo);
  campo = PulisciTesto(campo);
}

void CampoCsv(QString& lista, const QString& separatore, const QString& virgolette,
              QString& campo) {
  campo.clear();
  if (lista.isEmpty()) return;
  // With ";" as separator and the double quote as virgolette, "a;b";c first loses its opening
  // quote; the closing one is then at 3, the field is a;b, and 3 + 1 + 1 characters go, leaving c.
  if (!virgolette.isEmpty() && lista.startsWith(virgolette)) {
    lista.remove(0, virgolette.size());
    const qsizetype chiusa = lista.indexOf(virgolette);
    if (chiusa < 0) {
      campo = lista;
      lista.clear();
    } else {
      campo = lista.left(chiusa);
      // After the closing quote as many characters as the separator has are skipped,
      // whatever they are (normally the separator itself).
      lista.remove(0, std::min(lista.size(), chiusa + virgolette.size() + separatore.size()));
    }
  } else {
    EstraiFinoA(lista, separatore, campo);
  }
  campo = PulisciTesto(campo);
}

void CampoCsvN(const QString& testo, const QString& separatore, const QString& virgolette, int n,
               QString& campo) {
  campo.clear();
  QString copia = testo;
  // Fields are counted by consuming them one at a time: a quoted field may contain the separator,
  // so counting separators would miss the place.
  for (int i = 0; i < n; ++i) {
    // Past the end every field is empty: no need to go on counting.
    if (copia.isEmpty()) {
      campo.clear();
      return;
    }
    CampoCsv(copia, separatore, virgolette, campo);
  }
}

// --- Taking the next field.

QString CampoSuccessivo(QString& lista) {
  QString campo;
  EstraiFinoA(lista, kBarraVerticale, campo);
  return campo;
}

QString CampoSuccessivoPulito(QString& lista) {
  return PulisciTesto(CampoSuccessivo(lista));
}

int CampoIntero(QString& lista) {
  return ConvertiIntero(CampoSuccessivo(lista));
}

int CampoInteroODefault(QString& lista, int predefinito) {
  // A field that really holds 0 and one that cannot be read both end in predefinito.
  const int valore = CampoIntero(lista);
  return valore == 0 ? predefinito : valore;
}

bool CampoFlag(QString& lista) {
  return SNInFlag(CampoSuccessivo(lista));
}

QString CampoSuccessivoTilde(QString& lista) {
  QString campo;
  EstraiFinoAPulito(lista, kTilde, campo);
  return campo;
}

QString CampoSuccessivoDollaro(QString& lista) {
  QString campo;
  EstraiFinoAPulito(lista, kDollaro, campo);
  return campo;
}

QString CampoSuccessivoTab(QString& lista) {
  QString campo;
  EstraiFinoA(lista, kTab, campo);
  return campo;
}

QString CampoSuccessivoTag(QString& lista) {
  QString campo;
  EstraiFinoA(lista, kTag, campo);
  return campo;
}

// --- Making a field.

QString FormattaCampo(const QString& valore) {
  return TogliControlli(valore).replace(u'|', u' ') + kBarraVerticale;
}

QString InteroCampo(int valore) {
  return QString::number(valore) + kBarraVerticale;
}

QString FlagCampo(bool valore) {
  return FlagInSN(valore) + kBarraVerticale;
}

QString FormattaCampoTab(const QString& valore) {
  // The tab needs no replacement of its own: it is a control character and goes with the others.
  return TogliControlli(valore) + kTab;
}

QString FormattaCampoTag(const QString& valore) {
  // The blank also keeps the neighbours apart: "<<i>i>" becomes "< i>", so no new marker can form
  // from the pieces.
  return TogliControlli(valore).replace(kTag, QStringLiteral(" ")) + kTag;
}

QString CampoTilde(const QString& valore, int massimo) {
  if (massimo <= 0) massimo = LunghezzaMassimaCampoTilde;
  // The first trim keeps leading blanks from using up the maximum, the second removes a blank left
  // at the end by the cut. Tildes are replaced after both, so a final one leaves a blank before
  // the terminator.
  const QString testo = PulisciTesto(TagliaA(PulisciTesto(TogliControlli(valore)), massimo));
  return QString(testo).replace(u'~', u' ') + kTilde;
}

QString CampoTildeStandard(const QString& valore) {
  return CampoTilde(valore, LunghezzaMassimaCampoTilde);
}

QString ChiudiCampoTilde(const QString& valore) {
  return QString(valore).replace(u'~', u' ') + kTilde;
}

// --- Reading by position.

QString PrimoCampo(const QString& testo) {
  QString campo;
  PrimoCampoFinoA(testo, kBarraVerticale, campo);
  return campo;
}

QString EstraiCampoN(const QString& testo, int n) {
  QString campo;
  QString copia = testo;
  for (int i = 0; i < n; ++i) {
    // Stops a large n from looping over a list already used up.
    if (copia.isEmpty()) return QString();
    campo = CampoSuccessivo(copia);
  }
  return campo;
}

void LimitiCampo(const QString& testo, QChar separatore, int n, int& fine, int& inizio) {
  inizio = -1;
  fine = -1;
  if (n < 0) return;
  if (n == 0) inizio = 0;
  int mancanti = n;
  for (qsizetype i = 0; i < testo.size(); ++i) {
    if (testo.at(i) != separatore) continue;
    // Tested before the countdown, so the separator that opens a field cannot also close it. For n
    // = 1 in "a|bb|c" the separator at 1 sets inizio to 2 and the one at 4 sets fine to 4.
    if (inizio >= 0) {
      fine = int(i);
      return;
    }
    if (--mancanti == 0) inizio = int(i + 1);
  }
  if (inizio >= 0) fine = int(testo.size());
}

QString CampoPerIndiceSep(const QString& testo, QChar separatore, int n) {
  int fine = -1;
  int inizio = -1;
  LimitiCampo(testo, separatore, n, fine, inizio);
  // A missing field and an empty one (inizio equal to fine) both give an empty text here;
  // LimitiCampo tells them apart.
  if (inizio < 0 || inizio >= fine) return QString();
  return testo.mid(inizio, fine - inizio);
}

QString CampoPerIndice(const QString& testo, int n) {
  return CampoPerIndiceSep(testo, u'|', n);
}

QString CampoTildeN(const QString& testo, int n) {
  if (n < 1) return QString();
  return CampoPerIndiceSep(testo, u'~', n - 1);
}

// --- Replacing a field.

void SostituisciCampo(QString& lista, const QString& nuovo, QChar separatore, int n) {
  int fine = -1;
  int inizio = -1;
  LimitiCampo(lista, separatore, n, fine, inizio);
  if (inizio < 0) return;
  // nuovo goes in as it is, without a terminator: a separator inside it would shift the fields
  // that follow. After a final terminator there is still an empty field, so field 1 of "a|" set to
  // "x" gives "a|x".
  lista.replace(inizio, fine - inizio, nuovo);
}

void SostituisciCampoTilde(QString& lista, const QString& nuovo, int n) {
  if (n < 1) return;
  SostituisciCampo(lista, nuovo, u'~', n - 1);
}

// --- Looking up.

void ValorePerChiave(const QString& chiave, const QString& listaChiavi, const QString& listaValori,
                     QString& valore) {
  valore.clear();
  const QString cercata = Maiuscolo(chiave);
  QString chiavi = Maiuscolo(listaChiavi);
  // Only a quick refusal: "AB" is contained in "ABC|" and passes, but the loop still compares
  // whole fields.
  if (!chiavi.contains(cercata)) return;
  QString valori = listaValori;
  // Both lists lose one field per turn, which keeps key and value in step. Keys "A|B|" and values
  // "x|y|" give "y" for "b"; a shorter value list gives an empty value.
  while (!chiavi.isEmpty()) {
    const QString campoChiave = CampoSuccessivo(chiavi);
    const QString campoValore = CampoSuccessivo(valori);
    if (campoChiave == cercata) {
      valore = PulisciTesto(campoValore);
      return;
    }
  }
}

int IndiceInLista(const QString& testo, const QString& lista) {
  const QString cercato = Maiuscolo(testo);
  QString campi = Maiuscolo(lista) + kBarraVerticale;
  if (!campi.contains(cercato)) return 0;
  // The first match wins. Place 0 and no match return the same number.
  for (int indice = 0; !campi.isEmpty(); ++indice) {
    if (CampoSuccessivo(campi) == cercato) return indice;
  }
  return 0;
}

// --- Export separators.

void CarattereSeparatore(int codice, QString& testo) {
  static const char* const kSeparatori[] = {",", "\t", ";", ":", " ", "$", "#", "@", "|", "*"};
  if (codice >= 1 && codice <= 10) {
    testo = QString::fromLatin1(kSeparatori[codice - 1]);
  } else {
    testo.clear();
  }
}

// --- Phone numbers.

void DividiTelefono(QString& prefisso, QString& numero, const QString& testo) {
  QString t = testo;
  // The label goes first: "Tel.: 0521 123456" is cut after the colon, and a label ending in a
  // point is cut by the next step. The trim then keeps the blank after the label from being taken
  // as the split.
  qsizetype p = t.indexOf(u':');
  if (p >= 0) t.remove(0, p + 1);
  p = t.indexOf(u'.');
  if (p >= 0) t.remove(0, p + 1);
  t = PulisciTesto(t);
  p = t.indexOf(u'-');
  // The dash comes before the blank, so "0521 - 123456" splits at the dash and the trims drop the
  // blanks around it. With neither, the whole text goes to prefisso.
  if (p < 0) p = t.indexOf(u' ');
  if (p < 0) {
    prefisso = t;
    numero.clear();
    return;
  }
  prefisso = PulisciTesto(t.left(p));
  numero = PulisciTesto(t.mid(p + 1));
}

}  // namespace qo
