// Numbering series of each type (the current series is kept per type) and the clearing of a
// header.

#include "documents/store/document_records.h"

#include "documents/store/document.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_types.h"

#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"

#include <algorithm>

namespace qo {

// Turns a document type into a slot of the per-type series tables, and converts series numbers to
// letters, names and title text. Current series are stored here as given and brought into
// 0..NumSerieDoc-1 when BollettarioCorrente reads them, so code that reads the array directly has
// to clamp for itself, as SerieDaControllare does. The rest supplies the starting values of a
// header, which the readers in document_io.cpp also use before they load a stored one, and picks
// the date a document counts under.
std::array<std::int32_t, NumSlotSerieDoc> BollettariCorrenti{};

void AzzeraStatoBollettari() {
  BollettariCorrenti.fill(0);
}

namespace {

int LimitaSerie(int n) {
  return std::clamp(n, 0, NumSerieDoc - 1);
}

}  // namespace

int ImpostaBollettario(int tipo, int n) {
  const int slot = SlotTipoBollettario(tipo);
  BollettariCorrenti[slot] = n;
  return slot;
}

int BollettarioCorrente(int tipo) {
  return LimitaSerie(BollettariCorrenti[SlotTipoBollettario(tipo)]);
}

// A type with a single series gets 0 whatever default is stored for it.
int BollettarioPredefinito(int tipo) {
  if (BollettarioUnico(tipo)) return 0;
  return LimitaSerie(BollettariPredefiniti[SlotTipoBollettario(tipo)]);
}

// A stored count of 0 reads as 1, so every type has at least series 0.
int NumeroBollettari(int tipo) {
  return std::clamp(NumBollettari[SlotTipoBollettario(tipo)], 1, NumSerieDoc);
}

bool BollettarioUnico(int tipo) {
  return NumeroBollettari(tipo) < 2;
}

// "c" becomes 'C' and gives 2. Empty text is read as a space, which falls below 'A' and gives 0;
// characters past the last series letter give the last series.
int IndiceBollettarioDaLettera(const QString& testo) {
  QChar c = testo.isEmpty() ? QLatin1Char(' ') : testo.at(0);
  if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
  return LimitaSerie(c.unicode() - 'A');
}

// Out-of-range numbers fall back to A here, while LimitaSerie takes one that is too high to the
// last series.
QChar LetteraBollettario(int n) {
  if (n < 0 || n >= NumSerieDoc) n = 0;
  return QChar('A' + n);
}

QChar LetteraBollettarioDaTesto(const QString& testo) {
  return LetteraBollettario(IndiceBollettarioDaLettera(testo));
}

QString NomeBollettario(int tipo, int n) {
  if (n >= 0 && n < NumSerieDoc) {
    const QString& nome = NomiBollettari[SlotTipoBollettario(tipo)][n];
    if (!nome.trimmed().isEmpty()) return nome;
  }
  return QStringLiteral("Bollettario ") + LetteraBollettario(n);
}

QStringList ElencoNomiBollettari(int tipo) {
  QStringList nomi;
  for (int n = 0; n < NumeroBollettari(tipo); ++n) nomi << NomeBollettario(tipo, n);
  return nomi;
}

QString TestoBollettarioTitolo(int tipo, int serie) {
  if (BollettarioUnico(tipo)) return QString();
  return QStringLiteral(" (bollettario ") + NomeBollettario(tipo, serie) + QLatin1Char(')');
}

// Only the header is replaced; the key and the rows of the document stay as they are.
void AzzeraTestataDoc(Documento& doc) {
  doc.RiepilogoIvaIncompleto = false;  // a new header has no totals yet
  doc.Testata = TestataDocNuova();
}

FileRec_TestFatt2v TestataDocNuova() {
  FileRec_TestFatt2v testata;
  // ScriviTestataLato changes this to 'N' when the header is saved.
  testata.Stato2 = 'A';
  Rec_TestFatt2v& t = testata.REC;
  t.DGG = static_cast<std::uint16_t>(GiornoLavoro);
  t.DMM = static_cast<std::uint16_t>(MeseLavoro);
  t.DAA = static_cast<std::uint16_t>(AnnoLavoro);
  t.Listino = 1;
  t.NOMECLIFATT = -1;
  t.TipoDocForn2 = static_cast<std::uint8_t>(TipoDocFornDefault());
  t.TpBloccaTot = ArrotondamentoImpostaOk ? 3 : 0;
  return testata;
}

void AzzeraDomandeRisposte(Documento& doc) {
  doc.Testata.REC.DOMANDE3.fill(QString());
  doc.Testata.REC.RISPOSTE3.fill(QString());
}

int TipoDocFornDefault(int immediatoDifferito) {
  return immediatoDifferito == 2 ? 10 : 11;
}

// With 1 this and TipoDocFornDefault both give 11, with 2 both give 10; for other values the
// default is 11 and the alternative 10.
int TipoDocFornAlternativo(int immediatoDifferito) {
  return immediatoDifferito == 1 ? 11 : 10;
}

int TipoDocFornDefault() {
  return TipoDocFornDefault(ImmediatoDifferito);
}

int TipoDocFornAlternativo() {
  return TipoDocFornAlternativo(ImmediatoDifferito);
}

void DataCompetenzaDoc(const Rec_TestFatt2v& t, int& giorno, int& mese, int& anno) {
  // The two dates are never mixed: day 5 with month 13 discards all three Cp fields. The year is
  // not checked.
  if (t.CpG != 0 && t.CpM >= 1 && t.CpM <= 12) {
    giorno = t.CpG;
    mese = t.CpM;
    anno = t.CpA;
  } else {
    giorno = t.DGG;
    mese = t.DMM;
    anno = t.DAA;
  }
}

}  // namespace qo
