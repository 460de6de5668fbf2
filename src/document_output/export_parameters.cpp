#include "document_output/export_parameters.h"

#include "documents/store/document_records.h"
#include "documents/store/exports/export_codes.h"
#include "documents/store/exports/filconad_catalogues.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <algorithm>

namespace qo {

namespace {

const ContoExport expparConti[NumeroContiExport] = {
    {"rv", "Ricavo", "Vendita"},         {"iv", "Fat.Immediate", "Vendita"},
    {"dv", "Fat.Differite", "Vendita"},  {"nv", "Note Credito", "Vendita"},
    {"cv", "Contributi", "Vendita"},     {"av", "Ritenuta Acc.", "Vendita"},
    {"pv", "Rit. Previd.", "Vendita"},   {"ra", "Costo", "Acquisti"},
    {"ia", "Fat.Immediate", "Acquisti"}, {"da", "Fat.Differite", "Acquisti"},
    {"na", "Note Credito", "Acquisti"},  {"ca", "Contributi", "Acquisti"},
    {"aa", "Ritenuta Acc.", "Acquisti"}, {"pa", "Rit. Previd.", "Acquisti"}};

// Rows a block read from the file gives its grid: the rows read plus 100 empty ones, the
// headings' row included, between 101 and 9999.
constexpr int ExpparRigheMinime = 101;
constexpr int ExpparRigheMassime = 9999;
// Lines skipped at most looking for the end marker.
constexpr int ExpparRigheMarcatore = 1000;

void ExpparIntestazioni(TabellaExport& t, std::initializer_list<const char*> titoli) {
  int c = 0;
  for (const char* titolo : titoli) t.ImpostaCella(c++, 0, QString::fromUtf8(titolo));
}

void ExpparIntestazioniIva(TabellaExport& t) {
  ExpparIntestazioni(t, {"IVA", "Export"});
}
void ExpparIntestazioniSerie(TabellaExport& t) {
  ExpparIntestazioni(t, {"", "Bollettario", "Sezionale in Export"});
}
void ExpparIntestazioniConti(TabellaExport& t) {
  ExpparIntestazioni(t, {"", "Descrizione", "Causale", "Conto in Export"});
}
void ExpparIntestazioniDati(TabellaExport& t) {
  ExpparIntestazioni(t, {"Nome Campo Exp.", "Num.", "Dato Aggiuntivo"});
}

// The headings, key, description and causale of the fourteen account rows.
void ExpparScriviConti(TabellaExport& t) {
  if (t.Righe() < 1 + NumeroContiExport) t.ImpostaRighe(1 + NumeroContiExport);
  ExpparIntestazioniConti(t);
  for (int r = 1; r <= NumeroContiExport; ++r) {
    const ContoExport& c = expparConti[r - 1];
    t.ImpostaCella(ColCodiceConto, r, QString::fromLatin1(c.codice));
    t.ImpostaCella(ColDescrizioneConto, r, QString::fromLatin1(c.descrizione));
    t.ImpostaCella(ColCausaleConto, r, QString::fromLatin1(c.causale));
  }
}

// A cell as it is stored and handed over: trimmed, control characters removed.
QString ExpparPulita(const QString& testo) {
  return PulisciControlli(testo).trimmed();
}

// The lines of the file read one at a time; past the end every line reads empty, as a text
// file read beyond its end does.
class ExpparLettore {
 public:
  explicit ExpparLettore(const QStringList& righe) : righe_(righe) {}
  QString Riga() { return i_ < righe_.size() ? righe_.at(i_++) : QString(); }
  bool Finito() const { return i_ >= righe_.size(); }
  // Up to and including the end marker, at most ExpparRigheMarcatore lines.
  void SaltaAlMarcatore() {
    for (int n = 0; n < ExpparRigheMarcatore && i_ < righe_.size(); ++n)
      if (righe_.at(i_++).trimmed() == MarcaFineParametriExport) return;
  }

 private:
  const QStringList& righe_;
  qsizetype i_ = 0;
};

// One block: the count, then per row one line per column (or the "Num." line alone) and the
// skip to the marker. Rows beyond the grid's last are read and dropped, so that the blocks
// after them stay in step.
void ExpparLeggiBlocco(ExpparLettore& lettore, TabellaExport& t, bool soloNumero, bool& errore) {
  const int conta = ConvertiInteroFlag(lettore.Riga().trimmed(), errore);
  // A damaged count (up to the largest integer) neither overflows the sum nor keeps reading
  // once the file is over: the rows past the end would all be empty.
  t.ImpostaRighe(LimitaValore(std::min(conta, ExpparRigheMassime) + 100, ExpparRigheMinime,
                              ExpparRigheMassime));
  t.SvuotaDati();
  for (int r = 1; r <= conta && !lettore.Finito(); ++r) {
    if (soloNumero) {
      t.ImpostaCella(ColNumDatoExport, r, lettore.Riga().trimmed());
    } else {
      for (int c = 0; c < t.Colonne(); ++c) t.ImpostaCella(c, r, lettore.Riga().trimmed());
    }
    lettore.SaltaAlMarcatore();
  }
}

// One block of the file: the rows whose first or second cell is not blank, each as one line
// per column, twelve empty lines and the marker; the count first, empty for none.
void ExpparScriviBlocco(const TabellaExport& t, QStringList& righe) {
  QStringList corpo;
  int conta = 0;
  for (int r = 1; r < t.Righe(); ++r) {
    if (t.CellaVuota(0, r) && t.CellaVuota(1, r)) continue;
    ++conta;
    for (int c = 0; c < t.Colonne(); ++c) corpo << ExpparPulita(t.Cella(c, r));
    for (int k = 0; k < 12; ++k) corpo << QString();
    corpo << MarcaFineParametriExport;
  }
  righe << (conta > 0 ? QString::number(conta) : QString());
  righe << corpo;
}

}  // namespace

// --- TabellaExport

TabellaExport::TabellaExport(int colonne, int righe) : colonne_(std::max(1, colonne)) {
  ImpostaRighe(righe);
}

void TabellaExport::ImpostaRighe(int righe) {
  righe = std::max(1, righe);
  QStringList vuota;
  for (int c = 0; c < colonne_; ++c) vuota << QString();
  celle_.resize(static_cast<std::size_t>(righe), vuota);
}

QString TabellaExport::Cella(int colonna, int riga) const {
  if (colonna < 0 || colonna >= colonne_ || riga < 0 || riga >= Righe()) return QString();
  return celle_[static_cast<std::size_t>(riga)].at(colonna);
}

void TabellaExport::ImpostaCella(int colonna, int riga, const QString& testo) {
  if (colonna < 0 || colonna >= colonne_ || riga < 0 || riga >= Righe()) return;
  celle_[static_cast<std::size_t>(riga)][colonna] = testo;
}

void TabellaExport::SvuotaDati() {
  for (std::size_t r = 1; r < celle_.size(); ++r)
    for (QString& cella : celle_[r]) cella.clear();
}

bool TabellaExport::CellaVuota(int colonna, int riga) const {
  const QString testo = Cella(colonna, riga);
  return std::none_of(testo.begin(), testo.end(), [](QChar c) { return c.unicode() > 32; });
}

// --- The grids

const ContoExport& ContoExportFisso(int riga) {
  return expparConti[std::clamp(riga, 1, NumeroContiExport) - 1];
}

QString NomeFileParametriExport(int tipo) {
  return PercorsoCompleto(CartellaArchivi(), PrefissoFileParametriExport + SiglaTipoDoc(tipo) +
                                                 EstensioneFileParametriExport);
}

void RiempiSerieExport(ParametriExport& p, int tipo) {
  const int serie = NumeroBollettari(tipo);
  if (p.Boll.Righe() < serie + 1) p.Boll.ImpostaRighe(serie + 1);
  ExpparIntestazioniSerie(p.Boll);
  for (int n = 0; n < serie; ++n) {
    p.Boll.ImpostaCella(ColLetteraSerie, n + 1, QString(LetteraBollettario(n)));
    p.Boll.ImpostaCella(ColNomeSerie, n + 1, NomeBollettario(tipo, n));
  }
}

void PreparaGriglieExport(ParametriExport& p, int tipo) {
  p.CodiceDitta.clear();
  p.Iva = TabellaExport(2, ExpparRigheMinime);
  ExpparIntestazioniIva(p.Iva);
  p.Boll = TabellaExport(3, NumeroBollettari(tipo) + 1);
  RiempiSerieExport(p, tipo);
  p.Cod = TabellaExport(4, 1 + NumeroContiExport);
  ExpparScriviConti(p.Cod);
  p.DtExp = TabellaExport(3, ExpparRigheMinime);
  ExpparIntestazioniDati(p.DtExp);
}

void InizializzaTabellaContiExport(ParametriExport& p, int tipo) {
  // The series grid: one row per series, each keeping the section it holds.
  const int serie = NumeroBollettari(tipo);
  TabellaExport boll(3, serie + 1);
  for (int r = 1; r <= serie; ++r)
    boll.ImpostaCella(ColSezioneExport, r, p.Boll.Cella(ColSezioneExport, r));
  p.Boll = boll;
  RiempiSerieExport(p, tipo);
  ExpparScriviConti(p.Cod);
}

void AggiornaDatiAggiuntiviExport(ParametriExport& p) {
  TabellaExport& t = p.DtExp;
  ExpparIntestazioniDati(t);
  bool errore = false;
  for (int r = 1; r < t.Righe(); ++r) {
    t.ImpostaCella(ColNomeCampoExport, r, r <= 5 ? NomeCampoCodiceFilconad(r) : QString());
    const int n = ConvertiInteroFlag(t.Cella(ColNumDatoExport, r).trimmed(), errore);
    if (n >= 1 && n <= MassimoDatoAggiuntivoExport) {
      t.ImpostaCella(ColDatoAggiuntivo, r, NomeDatoAggiuntivo[n]);
    } else {
      t.ImpostaCella(ColNumDatoExport, r, QString());
      t.ImpostaCella(ColDatoAggiuntivo, r, QString());
    }
  }
  SegnalaDatiErrati(errore, QStringLiteral("Numero Dato Aggiuntivo"));
}

bool CaricaParametriExport(ParametriExport& p, int tipo, const QString& nomeFile) {
  PreparaGriglieExport(p, tipo);
  QStringList righe;
  if (nomeFile.trimmed().isEmpty() || !platform::LeggiRigheTesto(nomeFile, righe)) {
    ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + nomeFile);
    return false;
  }
  ControllaIOLettura();
  ExpparLettore lettore(righe);
  bool errore = false;
  p.CodiceDitta = ExpparPulita(lettore.Riga());
  lettore.SaltaAlMarcatore();
  ExpparLeggiBlocco(lettore, p.Iva, false, errore);
  ExpparLeggiBlocco(lettore, p.Boll, false, errore);
  ExpparLeggiBlocco(lettore, p.Cod, false, errore);
  ExpparLeggiBlocco(lettore, p.DtExp, true, errore);
  ExpparIntestazioniIva(p.Iva);
  ExpparIntestazioniConti(p.Cod);
  SegnalaDatiErrati(errore, nomeFile);
  RiempiSerieExport(p, tipo);
  AggiornaDatiAggiuntiviExport(p);
  return true;
}

bool SalvaParametriExport(const ParametriExport& p, const QString& nomeFile) {
  if (nomeFile.trimmed().isEmpty()) return true;
  QStringList righe;
  righe << ExpparPulita(p.CodiceDitta);
  for (int k = 0; k < 60; ++k) righe << QString();
  righe << MarcaFineParametriExport;
  ExpparScriviBlocco(p.Iva, righe);
  ExpparScriviBlocco(p.Boll, righe);
  ExpparScriviBlocco(p.Cod, righe);
  // The field map: the "Num." of each row with a field name.
  QStringList corpo;
  int conta = 0;
  for (int r = 1; r < p.DtExp.Righe(); ++r) {
    if (p.DtExp.CellaVuota(ColNomeCampoExport, r)) continue;
    ++conta;
    corpo << ExpparPulita(p.DtExp.Cella(ColNumDatoExport, r));
    for (int k = 0; k < 6; ++k) corpo << QString();
    corpo << MarcaFineParametriExport;
  }
  righe << (conta > 0 ? QString::number(conta) : QString()) << corpo;
  QString motivo;
  const bool scritto = platform::SalvaRigheTesto(nomeFile, righe, &motivo);
  // Both run: the check clears the pending I/O result whatever the write gave.
  const bool controllato = ControllaIOScrittura(QStringLiteral("SalvaIn"));
  if (scritto && controllato) return true;
  MostraErrore(QStringLiteral("Errore nella scrittura di ") + nomeFile +
               (motivo.isEmpty() ? QString() : QStringLiteral("\r\n") + motivo) +
               QStringLiteral("\r\nI parametri non sono stati salvati."));
  return false;
}

void PreparaListeExport(const ParametriExport& p) {
  CodiceDittaExport = ExpparPulita(p.CodiceDitta);
  CodiciIvaExport.clear();
  ValoriIvaExport.clear();
  for (int r = 1; r < p.Iva.Righe(); ++r) {
    if (p.Iva.CellaVuota(ColIvaExport, r) && p.Iva.CellaVuota(ColIvaEsportata, r)) continue;
    CodiciIvaExport += FormattaCampo(p.Iva.Cella(ColIvaExport, r).trimmed());
    ValoriIvaExport += FormattaCampo(p.Iva.Cella(ColIvaEsportata, r).trimmed());
  }
  SerieExport.clear();
  SezioniExport.clear();
  for (int r = 1; r < p.Boll.Righe(); ++r) {
    if (p.Boll.CellaVuota(ColSezioneExport, r)) continue;
    SerieExport += FormattaCampo(QString::number(r - 1));
    SezioniExport += FormattaCampo(p.Boll.Cella(ColSezioneExport, r).trimmed());
  }
  CodiciContiExport.clear();
  ContiExport.clear();
  for (int r = 1; r < p.Cod.Righe(); ++r) {
    if (p.Cod.CellaVuota(ColContoExport, r)) continue;
    CodiciContiExport += FormattaCampo(p.Cod.Cella(ColCodiceConto, r).trimmed());
    ContiExport += FormattaCampo(p.Cod.Cella(ColContoExport, r).trimmed());
  }
  DomandeCampiExport.clear();
  for (int r = 1; r < p.DtExp.Righe(); ++r) {
    if (p.DtExp.CellaVuota(ColNomeCampoExport, r)) continue;
    DomandeCampiExport += FormattaCampo(p.DtExp.Cella(ColNumDatoExport, r).trimmed());
  }
}

bool CaricaListeExport(int tipo) {
  ParametriExport p;
  const bool letto = CaricaParametriExport(p, tipo, NomeFileParametriExport(tipo));
  PreparaListeExport(p);
  return letto;
}

}  // namespace qo
