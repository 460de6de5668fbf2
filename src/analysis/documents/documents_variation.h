#pragma once

// The multi-year variation on the documents without its window: the documents of a type over
// 2 to 60 consecutive years, whole (their header totals) or row by row, summed per year by
// month or by group (city, province, zone, new or regular customers, a category, the
// counterpart, the article code or description, zone and counterpart), and the grid of the
// year columns, the average of the earlier years, the variation and its percentage.

#include "analysis/documents/document_analysis_rows.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qo {

namespace platform {
class ModelloGriglia;
}

namespace analisi_doc {

constexpr int MaxAnniVariazione = 60;
constexpr int MaxSlotVariazione = 1801;
// Groups found by name take slots 1..1799; slot 1800 is "Altri".
constexpr int SlotAltri = 1800;
constexpr int NumRaggruppamentiVariazione = 17;
// The percentage display of the analyses (its default code).
constexpr int CodFormatoPercentualiAnalisi = 22;

// "Suddividi i risultati per:".
enum RaggruppamentoVariazione {
  VarMese = 0,
  VarTrimestre = 1,
  VarCitta = 2,
  VarProvincia = 3,
  VarZona = 4,
  VarNuoviAbituali = 5,
  // 6-8 customer categories A, B, C; 9 commodity; 10-12 article categories A, B, C
  VarControparte = 13,
  VarCodiceArticolo = 14,
  VarDescrizioneArticolo = 15,
  VarZonaControparte = 16
};
// " analizzare: ".
enum MisuraVariazione { VarImponibile = 0, VarTotale = 1, VarQuantita = 2, VarMargine = 3 };

struct ParametriVariazioneDocumenti {
  ScansioneDoc scansione;  // annoDa..annoA are the first and last year
  int raggruppamento = VarMese;
  int misura = VarImponibile;
  bool convertiLire = false;
  double soglia = 0;  // the number box, also the divisor
  FiltriTesto filtriTesto;
  FiltriCategorie filtriCategorie;
  bool dividi = false;
  double divisore = 0;
  // The grid.
  bool mediaAnniPrecedenti = false;     // "Calcola media anni precedenti"
  bool variazioneRispettoAnno = false;  // "Calcola la variazione rispetto all'anno"
  int annoConfronto = 0;
  bool rigaVariazione = false;   // "Visualizza riga delle variazione %"
  bool soloPercentuale = false;  // "Visualizza solo in %"
  bool progressivo = false;      // "Visualizza (Progressivo variazioni)"
  bool arrotondamentoDefault = true;
  int formatoScelto = 12;
};

struct StatoVariazioneDocumenti {
  // ValoriPerAnno[k][slot]: year column k (1..60), slot 1..1801; index 0 unused.
  std::vector<std::array<double, MaxSlotVariazione + 1>> valori;
  // NomiGruppi[slot], 1..1800.
  std::vector<QString> nomi;
  int analizzati = 0;   // units analysed
  int usati = 0;        // units added
  bool righe = false;   // the run read document rows
  int avvisiAltri = 0;  // documents that added to "Altri"
  bool interrotto = false;
  void Azzera();
  // n: the highest group slot in use (at least 1).
  int GruppiUsati() const;
};

// Whether the run reads document rows.
bool VariazioneRichiedeRighe(const ParametriVariazioneDocumenti& p);
// The group name of a unit (trimmed; "- Altro" when empty).
QString NomeGruppoVariazione(const REC_PNOTs& r, int raggruppamento);
// The value of a whole document and of a row (negated for a credit note).
double ValoreDocumentoVariazione(const Rec_TestFatt2v& t, int misura);
double ValoreRigaVariazione(ARTC& riga, bool notaCredito, int misura);

// The message of a document whose units went to "Altri".
inline const QString MsgCapienzaAltri =
    QStringLiteral("Raggiunta la capienza max, i restanti vengono inseriti in \"Altri\"");

// Scans the documents and sums them (the tables cleared first); every document that added to
// "Altri" shows the warning. Then "Calcolo Dati": the division, and with grouping 14 the
// article descriptions appended to the names. False when stopped.
bool AnalizzaVariazioneDocumenti(const ParametriVariazioneDocumenti& p, StatoVariazioneDocumenti& s,
                                 const AvanzamentoScansione& avanzamento = {});

// The names of the groupings, of the total row, and the default number format of a measure.
QString NomeRaggruppamentoVariazione(int raggruppamento);
QString EtichettaTotaleVariazione(int misura);
int FormatoMisuraVariazione(int misura);

// Builds the grid from the sums (which it never changes).
void CostruisciGrigliaVariazione(platform::ModelloGriglia& griglia,
                                 const StatoVariazioneDocumenti& s,
                                 const ParametriVariazioneDocumenti& p);
// The percentage view, applied to a built grid.
void ApplicaVistaPercentuale(platform::ModelloGriglia& griglia, int formato);

// The counters' caption and text ("Righe dettaglio utilizzate:" / "Documenti utilizzati:",
// used + "/" + analysed); both empty with no unit used.
void ContatoriVariazione(const StatoVariazioneDocumenti& s, QString& didascalia, QString& testo);

}  // namespace analisi_doc
}  // namespace qo
