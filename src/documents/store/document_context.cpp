// Numbering series of the current type, save and restore of the current-document
// context, and the clearing of the header.

#include "documents/store/document_records.h"

#include "documents/store/document.h"
#include "documents/store/document_totals.h"
#include "documents/store/document_types.h"

#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"

#include <algorithm>

namespace qo {

std::array<std::int32_t, NumSlotSerieDoc> BollettariCorrenti{};

void AzzeraStatoBollettari() {
  BollettariCorrenti.fill(0);
}

namespace {

int LimitaSerie(int n) {
  return std::clamp(n, 0, NumSerieDoc - 1);
}

}  // namespace

int SlotTipoBollettario() {
  return SlotTipoBollettario(TipoDocAttivo);
}

int ImpostaBollettario(int n) {
  return ImpostaBollettario(TipoDocAttivo, n);
}

int ImpostaBollettario(int tipo, int n) {
  const int slot = SlotTipoBollettario(tipo);
  BollettariCorrenti[slot] = n;
  return slot;
}

void ImpostaBollettarioDaTesto(const QString& testo) {
  ImpostaBollettario(IndiceBollettarioDaLettera(testo));
}

int BollettarioCorrente() {
  return BollettarioCorrente(TipoDocAttivo);
}

int BollettarioCorrente(int tipo) {
  return LimitaSerie(BollettariCorrenti[SlotTipoBollettario(tipo)]);
}

int BollettarioPredefinito() {
  return BollettarioPredefinito(TipoDocAttivo);
}

int BollettarioPredefinito(int tipo) {
  if (BollettarioUnico(tipo)) return 0;
  return LimitaSerie(BollettariPredefiniti[SlotTipoBollettario(tipo)]);
}

int NumeroBollettari() {
  return NumeroBollettari(TipoDocAttivo);
}

int NumeroBollettari(int tipo) {
  return std::clamp(NumBollettari[SlotTipoBollettario(tipo)], 1, NumSerieDoc);
}

bool BollettarioUnico() {
  return BollettarioUnico(TipoDocAttivo);
}

bool BollettarioUnico(int tipo) {
  return NumeroBollettari(tipo) < 2;
}

int UltimoBollettario() {
  return NumeroBollettari() - 1;
}

int IndiceBollettarioDaLettera(const QString& testo) {
  QChar c = testo.isEmpty() ? QLatin1Char(' ') : testo.at(0);
  if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
  return LimitaSerie(c.unicode() - 'A');
}

QChar LetteraBollettario(int n) {
  if (n < 0 || n >= NumSerieDoc) n = 0;
  return QChar('A' + n);
}

QChar CarattereBollettario() {
  return LetteraBollettario(BollettarioCorrente());
}

QChar LetteraBollettarioDaTesto(const QString& testo) {
  return LetteraBollettario(IndiceBollettarioDaLettera(testo));
}

QString TestoSerieBollettario() {
  const int serie = BollettarioCorrente();
  return serie > 0 ? QStringLiteral("/") + LetteraBollettario(serie) : QString();
}

QString TestoSerieSeMultipla() {
  return BollettarioUnico() ? QString() : QStringLiteral("/") + CarattereBollettario();
}

QString SuffissoBollettario() {
  const int serie = BollettarioCorrente();
  return !BollettarioUnico() && serie > 0 ? QString(LetteraBollettario(serie)) : QString();
}

QString NomeBollettario(int n) {
  return NomeBollettario(TipoDocAttivo, n);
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

QString TestoBollettarioTitolo() {
  if (BollettarioUnico()) return QString();
  return QStringLiteral(" (bollettario ") + NomeBollettario(BollettarioCorrente()) +
         QLatin1Char(')');
}

void SalvaContestoDoc(ContestoDoc& contesto) {
  contesto.TipoDoc = TipoDocAttivo;
  contesto.AnnoDoc = AnnoDocAttivo;
  contesto.Bollettario = BollettarioCorrente();
  contesto.NumDoc = NumDocAttivo;
}

void RipristinaContestoDoc(const ContestoDoc& contesto) {
  TipoDocAttivo = contesto.TipoDoc;
  AnnoDocAttivo = contesto.AnnoDoc;
  NumDocAttivo = contesto.NumDoc;
  // After the type, so that the series lands in the restored type's slot.
  ImpostaBollettario(contesto.Bollettario);
}

void SalvaContestoDocAus(RecParamDocAus& contesto) {
  contesto.Tp12345 = TipoDocAttivo;
  contesto.AnnoDoc = AnnoDocAttivo;
  contesto.NumBoll = BollettarioCorrente();
  contesto.NumDoc = NumDocAttivo;
  contesto.LetRec_TestFatt_Aus = TestataDocAttiva;
  contesto.LETKEY_TESTFATT_Aus = ChiaveDocAttiva;
}

void RipristinaContestoDocAus(const RecParamDocAus& contesto) {
  TipoDocAttivo = contesto.Tp12345;
  AnnoDocAttivo = contesto.AnnoDoc;
  NumDocAttivo = contesto.NumDoc;
  ImpostaBollettario(contesto.NumBoll);
  TestataDocAttiva = contesto.LetRec_TestFatt_Aus;
  ChiaveDocAttiva = contesto.LETKEY_TESTFATT_Aus;
}

void AzzeraTestataDoc() {
  RiepilogoIvaIncompletoOk = false;  // a new header has no totals yet
  TestataDocAttiva = TestataDocNuova();
}

FileRec_TestFatt2v TestataDocNuova() {
  FileRec_TestFatt2v testata;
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

void AzzeraDomandeRisposte() {
  TestataDocAttiva.REC.DOMANDE3.fill(QString());
  TestataDocAttiva.REC.RISPOSTE3.fill(QString());
}

int TipoDocFornDefault() {
  return ImmediatoDifferito == 2 ? 10 : 11;
}

int TipoDocFornAlternativo() {
  return ImmediatoDifferito == 1 ? 11 : 10;
}

void DataCompetenzaDoc(int& giorno, int& mese, int& anno) {
  DataCompetenzaDoc(TestataDocAttiva.REC, giorno, mese, anno);
}

void DataCompetenzaDoc(const Rec_TestFatt2v& t, int& giorno, int& mese, int& anno) {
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
