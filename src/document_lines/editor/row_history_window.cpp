/*
 * Lists the saved history rows of one document in a modal window and, on request, writes the rows
 * on show into the caller's rows grid. Carica reads the history once into Tutte; each search
 * filters that list and Mostra keeps the result in Mostrate, the list that is later brought back.
 * The closing buttons leave their choice in Risultato, which MostraStoricoDettaglio reads once the
 * modal loop has ended.
 */
#include "document_lines/editor/row_history_window.h"

#include "foundation/dates/dates.h"
#include "foundation/neighbour_services.h"
#include "foundation/windows/grids/text_table.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


namespace qo {

using platform::CreaControllo;

namespace {

const QString CaptionStorico = QStringLiteral("Storico dettaglio documento");

}  // namespace

TFormDttSto::TFormDttSto(QWidget* genitore)
    : FinestraModale(genitore, "TFormDttSto", CaptionStorico) {
  StringGrid1 = platform::CreaGriglia(this, "StringGrid1", ColonneStorico, 2, 1);
  Edit_Sessione = CreaControllo<QLineEdit>(this, "Edit_Sessione");
  Edit_Tutto = CreaControllo<QLineEdit>(this, "Edit_Tutto");
  SpeedButton_Cerca =
      CreaControllo<QPushButton>(this, "SpeedButton_Cerca", QStringLiteral("Cerca"));
  SpeedButton_Cerca->setToolTip(QStringLiteral("Consente di effettuare la ricerca"));
  SpeedButton_Tutti =
      CreaControllo<QPushButton>(this, "SpeedButton_Tutti", QStringLiteral("Tutti"));
  SpeedButton_Tutti->setToolTip(QStringLiteral("Visualizza tutti i dati"));
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("Stampa"));
  BitBtn_Sostituisci =
      CreaControllo<QPushButton>(this, "BitBtn_Sostituisci", QStringLiteral("Sostituisci"));
  BitBtn_Sostituisci->setToolTip(QStringLiteral(
      "Sostituisce le righe presenti in tabella alle righe del dettaglio documento"));
  BitBtn_Aggiungi = CreaControllo<QPushButton>(this, "BitBtn_Aggiungi", QStringLiteral("Aggiungi"));
  BitBtn_Aggiungi->setToolTip(
      QStringLiteral("Aggiunge le righe presenti in tabella al dettaglio del documento"));
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga(
           {CreaControllo<QLabel>(this, "Label_Sessione", QStringLiteral("Cerca Sessione N.")),
            Edit_Sessione,
            CreaControllo<QLabel>(this, "Label_Tutto", QStringLiteral("Cerca su tutto")),
            Edit_Tutto, SpeedButton_Cerca, SpeedButton_Tutti}),
       StringGrid1,
       platform::RigaPulsanti(
           {BitBtn_Stampa, BitBtn_Sostituisci, BitBtn_Aggiungi, BitBtn_Chiudi})});

  connect(SpeedButton_Cerca, &QPushButton::clicked, this, &TFormDttSto::Cerca);
  connect(SpeedButton_Tutti, &QPushButton::clicked, this, [this] { Mostra(Tutte); });
  // Row 0 holds the headings. The clicked row's "save-row" text goes into the session field, where
  // the filter matches by prefix: "2-1" also finds "2-10", and "2-" finds the whole second save.
  connect(StringGrid1, &platform::Griglia::cellClicked, this, [this](int riga, int) {
    if (riga >= 1) Edit_Sessione->setText(TestoCella(*StringGrid1, 0, riga));
  });
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] {
    QString titolo;
    PrefissoDataStampa(titolo);
    ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1), 4, titolo + windowTitle(),
                                configurazioneStampa_, 0, static_cast<int>(Mostrate.size()), 0, -1);
  });
  // Risultato is set before accept() ends the modal loop, because the caller looks at it and not
  // at the dialog code. The handlers below capture this lambda by copy, since it is a local of the
  // constructor.
  const auto chiudiCon = [this](int risultato) {
    Risultato = risultato;
    accept();
  };
  connect(BitBtn_Sostituisci, &QPushButton::clicked, this, [chiudiCon] { chiudiCon(1); });
  connect(BitBtn_Aggiungi, &QPushButton::clicked, this, [chiudiCon] { chiudiCon(2); });
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, [this] {
    Risultato = 0;
    reject();
  });
}

void TFormDttSto::Carica(const Documento& doc, bool mostraCosti) {
  Tutte = CaricaStoricoDettaglio(doc, mostraCosti);
  const QStringList titoli = IntestazioniStorico();
  // The headings are written once here: Mostra clears and fills from row 1 down, so they survive
  // each search.
  for (int c = 0; c < ColonneStorico; ++c) ImpostaCella(*StringGrid1, c, 0, titoli[c]);
  Mostra(Tutte);
}

void TFormDttSto::Mostra(const RigheStorico& righe) {
  Mostrate = righe;
  // One row for the headings plus the data, never under two: 0 rows give 2, 5 rows give 6.
  ImpostaRigheGriglia(*StringGrid1, std::max<int>(2, static_cast<int>(righe.size()) + 1));
  // With an empty result the loop below writes nothing, so this is what blanks row 1.
  SvuotaRigheGriglia(*StringGrid1, 1);
  for (std::size_t r = 0; r < righe.size(); ++r)
    for (int c = 0; c < ColonneStorico; ++c)
      ImpostaCella(*StringGrid1, c, static_cast<int>(r) + 1, righe[r].value(c));
}

void TFormDttSto::Cerca() {
  // Filtering starts from Tutte, so a new search is not narrowed by the previous one.
  Mostra(FiltraStorico(Tutte, Edit_Sessione->text(), Edit_Tutto->text()));
}

bool MostraStoricoDettaglio(platform::Griglia& griglia, const Documento& doc, bool mostraCosti) {
  TFormDttSto finestra;
  finestra.Carica(doc, mostraCosti);
  platform::MostraModale(finestra);
  if (finestra.Risultato == 0) return false;
  // Risultato doubles as modo here: 1 replaces, 2 adds. Only the rows left by the last search go
  // back.
  RiportaRigheStorico(finestra.Mostrate, griglia, finestra.Risultato);
  return true;
}

}  // namespace qo
