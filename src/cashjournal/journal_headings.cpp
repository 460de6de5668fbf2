/*
 * Keeps the default headings of the twelve sheet columns in three parallel arrays and moves them
 * between those arrays, a text file and an editing grid. Loading and saving work only on the
 * arrays; the window copies them into its grid with InGriglia and takes the typed texts back with
 * DaGriglia. The window's buttons change the shared arrays directly, so PersonalizzaNomiPn copies
 * them beforehand and puts the copies back unless the window is accepted.
 */
#include "cashjournal/journal_headings.h"

#include "cashjournal/journal_files.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/modal_window.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QPushButton>

namespace qo {

// The same index in the three arrays is the same column, so they must be filled, saved and
// restored together.
std::array<QString, NumeroNomiPn> NomiPnDescr;
std::array<QString, NumeroNomiPn> NomiPnSottoDescr;
std::array<QString, NumeroNomiPn> NomiPnConti;
bool NomiPnFileLetto = false;

QString PercorsoNomiPn() {
  return PercorsoCompleto(DirPrimaNota, FileNomiPn);
}

// Each account takes two neighbouring columns, and only the first of the pair carries its
// description and account text. For k = 1, index 2 gets "Banca 1", "02" and "Entrate", while index
// 3 gets just "Uscite". Indexes 6 to 11 stay empty.
void NomiPnIniziali() {
  for (int i = 0; i < NumeroNomiPn; ++i) {
    NomiPnDescr[std::size_t(i)].clear();
    NomiPnSottoDescr[std::size_t(i)].clear();
    NomiPnConti[std::size_t(i)].clear();
  }
  const char* descrizioni[3] = {"Cassa", "Banca 1", "Banca 2"};
  const char* conti[3] = {"01", "02", "03"};
  for (std::size_t k = 0; k < 3; ++k) {
    NomiPnDescr[k * 2] = QString::fromLatin1(descrizioni[k]);
    NomiPnConti[k * 2] = QString::fromLatin1(conti[k]);
    NomiPnSottoDescr[k * 2] = QStringLiteral("Entrate");
    NomiPnSottoDescr[k * 2 + 1] = QStringLiteral("Uscite");
  }
}

// A missing file is a normal start and gives true with the initial values. A failed read also
// leaves the initial values in place, but clears NomiPnFileLetto and returns false.
bool CaricaNomiPn() {
  NomiPnIniziali();
  const QString percorso = platform::TrovaPercorso(PercorsoNomiPn());
  NomiPnFileLetto = platform::EsisteFile(percorso);
  if (!NomiPnFileLetto) return true;
  QStringList righe;
  if (!platform::LeggiRigheTesto(percorso, righe)) {
    NomiPnFileLetto = false;
    ErroreLetturaFilePn(percorso);
    return false;
  }
  // The file read over the initial values: a text it does not hold is empty.
  const auto riga = [&righe](int i) { return i < righe.size() ? righe.at(i) : QString(); };
  for (int i = 0; i < NumeroNomiPn; ++i) {
    NomiPnDescr[std::size_t(i)] = riga(i * 3);
    NomiPnSottoDescr[std::size_t(i)] = riga(i * 3 + 1);
    NomiPnConti[std::size_t(i)] = riga(i * 3 + 2);
  }
  return true;
}

// Writes the lines in the order CaricaNomiPn reads them back; the two loops must change together.
bool SalvaNomiPn() {
  platform::CursoreAttesaGuardia attesa;
  QStringList righe;
  for (int i = 0; i < NumeroNomiPn; ++i)
    righe << NomiPnDescr[std::size_t(i)] << NomiPnSottoDescr[std::size_t(i)]
          << NomiPnConti[std::size_t(i)];
  const QString percorso = platform::TrovaPercorso(PercorsoNomiPn());
  QString motivo;
  if (platform::SalvaRigheTesto(percorso, righe, &motivo)) return true;
  ErroreConSuffisso(QStringLiteral("Nel salvataggio dati"),
                    QStringLiteral(" (") + motivo + QStringLiteral("): ") + percorso);
  return false;
}

// Leaves the arrays blank, unlike NomiPnIniziali, which also sets the three starting accounts.
void AzzeraStatoNomiPn() {
  for (int i = 0; i < NumeroNomiPn; ++i) {
    NomiPnDescr[std::size_t(i)].clear();
    NomiPnSottoDescr[std::size_t(i)].clear();
    NomiPnConti[std::size_t(i)].clear();
  }
  NomiPnFileLetto = false;
}

namespace {

// The headings window: one grid row per column of the sheet.
class TFormPnPers : public FinestraModale {
 public:
  explicit TFormPnPers(QWidget* genitore)
      : FinestraModale(genitore, "TFormPnPers", QStringLiteral("Personalizza Dati")) {
    using platform::CreaControllo;
    // One row more than the columns of the sheet, for the titles: the heading at index i sits in
    // grid row i + 1.
    StringGrid1 = new platform::Griglia(this, "StringGrid1", 4, NumeroNomiPn + 1, 1, 1);
    StringGrid1->ImpostaModifica(true);
    StringGrid1->Modello().ImpostaRiga(
        0, {QStringLiteral("N."), QStringLiteral("Descrizione"),
            QStringLiteral("Sotto-descrizione"), QStringLiteral("Conti")});
    const int larghezze[4] = {40, 220, 220, 160};
    for (int c = 0; c < 4; ++c) StringGrid1->ImpostaLarghezzaColonna(c, larghezze[c]);
    BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
    BitBtn1->setToolTip(QStringLiteral("Salva i dati ed esce"));
    BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
    BitBtn2->setToolTip(QStringLiteral("Esce senza salvare i dati"));
    BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Carica da Def."));
    BitBtn3->setToolTip(QStringLiteral("Carica i dati di default"));
    BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Salva su Def."));
    BitBtn4->setToolTip(QStringLiteral("Aggiorna i dati di default"));
    Button_iniz = CreaControllo<QPushButton>(this, "Button_iniz", QStringLiteral("Dati Iniziali"));
    Button_iniz->setToolTip(QStringLiteral("Carica la tabella con i dati iniziali"));
    auto* pannello = Contenitore(platform::LayoutRiga(
        {Button_iniz, BitBtn3, BitBtn4, platform::Elastico{}, BitBtn1, BitBtn2}));
    ImpostaPannello(pannello);
    platform::LayoutFinestra(this, {StringGrid1, pannello});
    resize(720, 360);
    MantieniGeometria();

    // The grid goes into the arrays before the window closes, since the caller finds the result
    // only there.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
      DaGriglia();
      accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Replaces the arrays as well as the grid, so texts typed and not yet taken over are lost.
    // "Annulla" still undoes it, because PersonalizzaNomiPn holds the earlier headings.
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
      CaricaNomiPn();
      InGriglia();
    });
    // SalvaNomiPn writes the arrays, not the grid, so the typed texts must be taken over first.
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
      DaGriglia();
      SalvaNomiPn();
    });
    connect(Button_iniz, &QPushButton::clicked, this, [this] {
      NomiPnIniziali();
      InGriglia();
    });
  }

  void InGriglia() {
    for (int i = 0; i < NumeroNomiPn; ++i)
      StringGrid1->Modello().ImpostaRiga(
          i + 1, {QString::number(i + 1), NomiPnDescr[std::size_t(i)],
                  NomiPnSottoDescr[std::size_t(i)], NomiPnConti[std::size_t(i)]});
  }

  // The open cell edit is concluded first so that its text is among the cells read. Grid column 0
  // holds just the row number and is not read back.
  void DaGriglia() {
    StringGrid1->ConcludiModifica();
    for (int i = 0; i < NumeroNomiPn; ++i) {
      NomiPnDescr[std::size_t(i)] = StringGrid1->Cella(1, i + 1).trimmed();
      NomiPnSottoDescr[std::size_t(i)] = StringGrid1->Cella(2, i + 1).trimmed();
      NomiPnConti[std::size_t(i)] = StringGrid1->Cella(3, i + 1).trimmed();
    }
  }

  platform::Griglia* StringGrid1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* Button_iniz;
};

}  // namespace

bool PersonalizzaNomiPn() {
  // These copies must be taken before the window opens, as its buttons overwrite the arrays while
  // it is still showing.
  const auto descr = NomiPnDescr;
  const auto sottoDescr = NomiPnSottoDescr;
  const auto conti = NomiPnConti;
  TFormPnPers finestra(nullptr);
  finestra.InGriglia();
  QString titolo;
  PrefissoCaption(finestra.windowTitle(), titolo);
  finestra.setWindowTitle(titolo);
  finestra.StringGrid1->setFocus();
  if (platform::MostraModale(finestra) == QDialog::Accepted) return true;
  // Closed without "OK": the headings as they were when the window opened ("Salva su Def."
  // keeps what it wrote to the file).
  NomiPnDescr = descr;
  NomiPnSottoDescr = sottoDescr;
  NomiPnConti = conti;
  return false;
}

}  // namespace qo
