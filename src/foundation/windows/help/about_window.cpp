/*
 * Shows the version window, with its links, its help buttons and the choice to show it at
 * start-up. MostraVersione builds the window, fills in the texts the constructor leaves
 * provisional, waits for it to close and keeps the choice in VersioneAllAvvioOk. It also sets
 * TestoVersione, which CommentoVersione reads and which therefore has to be set first.
 */
#include "foundation/windows/help/about_window.h"

#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/tools/external_programs.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>

namespace qo {

// Empty until MostraVersione has run once, and kept after the window closes.
QString TestoVersione;

void AzzeraStatoInformazioni() {
  TestoVersione = {};
}

namespace {

using platform::CreaControllo;

// The label does not open links itself: a click only emits linkActivated, so each label made here
// needs a connection to do something. The rich format is set explicitly, so it holds also for a
// label created empty and filled later.
QLabel* Collegamento(QWidget* genitore, const char* nome, const QString& testo) {
  auto* etichetta = CreaControllo<QLabel>(genitore, nome, testo);
  etichetta->setTextFormat(Qt::RichText);
  etichetta->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  return etichetta;
}

// Both values go in with a single arg call, so a "%20" inside the address is not mistaken for a
// place marker, as it could be with two calls in a row. Only the visible text is escaped; the
// address is inserted as given.
QString Ancora(const QString& indirizzo, const QString& testo) {
  return QStringLiteral("<a href=\"%1\">%2</a>").arg(indirizzo, testo.toHtmlEscaped());
}

}  // namespace

// Called before MostraVersione has set TestoVersione, it gives a text that starts with the dash.
QString CommentoVersione() {
  QString data;
  DataProgramma(data);
  return TestoVersione + QStringLiteral(" - Aggiornata al ") + data;
}

void ApriVideoCorsi() { ApriCollegamento(QUrl(IndirizzoVideoCorsi)); }

// Comments and Label_acq get their final texts in MostraVersione, which must fill them before
// showing the window.
TAboutBox::TAboutBox(QWidget* genitore) : FinestraModale(genitore, "TAboutBox", QStringLiteral("Versione")) {
  ProductName = CreaControllo<QLabel>(this, "ProductName", NomeProdotto);
  QFont grande = ProductName->font();
  // Relative to the platform's own font: 10 points become 18.
  grande.setPointSizeF(grande.pointSizeF() * 1.8);
  grande.setBold(true);
  ProductName->setFont(grande);
  Comments = CreaControllo<QLabel>(this, "Comments", QStringLiteral("Aggiornata al 22.10.1999"));
  Label_acq = Collegamento(this, "Label_acq", QString());
  Label4 = CreaControllo<QLabel>(this, "Label4");
  Label9 = Collegamento(this, "Label9", Ancora(IndirizzoSitoProduttore, IndirizzoSitoProduttore));
  Label8 = Collegamento(this, "Label8", Ancora(QStringLiteral("mailto:") + EmailProduttore, EmailProduttore));
  Label8->setToolTip(QStringLiteral("Scrivi e-mail"));
  Label_News = CreaControllo<QLabel>(this, "Label_News", QStringLiteral("Newsletter"));
  Button1_YouTube = CreaControllo<QPushButton>(this, "Button1_YouTube", QStringLiteral("Video corsi"));
  Button1_YouTube->setToolTip(
      QStringLiteral("Consente di visualizzare i video corsi pubblicati su YouTube"));
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1",
                                       QStringLiteral("Mostra questa finestra all'avvio del programma"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  // Enter closes the window, whichever control holds the focus.
  BitBtn1->setDefault(true);
  JvXPButton1 = CreaControllo<QPushButton>(this, "JvXPButton1", QStringLiteral("Visualizza Manuale"));
  JvXPButton1->setToolTip(QStringLiteral("Consente di visualizzare il manuale del programma"));
  Button_Es = CreaControllo<QPushButton>(this, "Button_Es", QStringLiteral("Avvia Teleassistenza"));
  auto* pannello = CreaControllo<QWidget>(this, "Panel1");
  pannello->setLayout(platform::LayoutRiga({JvXPButton1, Button_Es, Button1_YouTube,
                                            platform::Elastico{}, BitBtn1}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {ProductName, Comments, Label_acq, Label4, Label9, Label8,
                                  Label_News, CheckBox1, pannello});

  // Closing counts as a reject, which loses nothing, since MostraVersione does not look at the
  // dialog's result.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(JvXPButton1, &QPushButton::clicked, this, [] { ApriIntroduzioneHelp(); });
  connect(Button_Es, &QPushButton::clicked, this, [] { ServiziVicini().AvviaTeleassistenza(); });
  connect(Button1_YouTube, &QPushButton::clicked, this, [] { ApriVideoCorsi(); });
  // The address in the link is ignored and the constant opened instead, so changing the anchor's
  // text alone does not change where it leads.
  connect(Label_acq, &QLabel::linkActivated, this,
          [](const QString&) { ApriCollegamento(QUrl(IndirizzoAggiornamenti)); });
  connect(Label9, &QLabel::linkActivated, this,
          [](const QString&) { ApriCollegamento(QUrl(IndirizzoSitoProduttore)); });
  // Goes through Label8Click because the link itself carries only the address, without a subject.
  connect(Label8, &QLabel::linkActivated, this, [this](const QString&) { Label8Click(); });
}

// Builds the mail address with a subject made of the fixed words and NomeAzienda, the whole
// between double quotes. Using QUrlQuery leaves the encoding of the subject within the address to
// Qt.
void TAboutBox::Label8Click() {
  QUrl indirizzo(QStringLiteral("mailto:") + EmailProduttore);
  QUrlQuery domanda;
  domanda.addQueryItem(QStringLiteral("subject"),
                       QStringLiteral("\"Richiesta Informazioni: ") + NomeAzienda + u'"');
  indirizzo.setQuery(domanda);
  ApriCollegamento(indirizzo);
}

void MostraVersione() {
  TAboutBox finestra(QApplication::activeWindow());
  finestra.Label_News->hide();
  // Takes up to five characters after the first two and trims them: "ab1.2  x" gives "1.2". A
  // string of two characters or fewer gives no number. This line must stay before the call of
  // CommentoVersione below.
  TestoVersione = QStringLiteral("Versione ") + StringaVersioneProgramma.mid(2, 5).trimmed();
  finestra.Label_acq->setText(Ancora(IndirizzoAggiornamenti, QStringLiteral("Aggiornamenti online")));
  finestra.Label_acq->setToolTip(
      QStringLiteral("Visualizza la pagina del sito della Tovk srl relativi agli aggiornamenti "
                     "del programma"));
  finestra.Label4->setText(QStringLiteral("Per aggiornamenti e videocorsi visitate il sito:"));
  for (QWidget* w : {static_cast<QWidget*>(finestra.Label_acq), static_cast<QWidget*>(finestra.Label4),
                     static_cast<QWidget*>(finestra.Label8), static_cast<QWidget*>(finestra.Label9)})
    w->show();
  finestra.Comments->setText(CommentoVersione());
  finestra.CheckBox1->setChecked(VersioneAllAvvioOk);
  finestra.CheckBox1->show();
  finestra.Button1_YouTube->show();
  finestra.Button_Es->show();
  platform::MostraModale(finestra);
  // Read however the window was closed, so the choice is kept also when it is left with Esc.
  VersioneAllAvvioOk = finestra.CheckBox1->isChecked();
}

}  // namespace qo
