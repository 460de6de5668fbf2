/*
 * Shows the totals of a grid column, already computed by the caller, in a small modal window.
 * MostraTotaliColonna creates the window, has Riempi write the figures into the labels and waits
 * until it is closed. For numbers there are three pages: the whole column, its positive part and
 * its negative part. For texts only the first page remains, reduced to the count and the greatest
 * length. The overall minimum and maximum are not stored in TotaliColonna but picked from the two
 * parts.
 */
#include "registry/tables/column_totals_window.h"

#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace qo {

namespace {

using platform::CreaControllo;

// The trailing blank keeps the right-aligned figure off the edge of its label.
QString Cifra(int codice, double valore) {
  return FormattaNumero(codice, false, valore) + QLatin1Char(' ');
}

QLabel* CampoValoreTotale(QWidget* genitore, const char* nome) {
  auto* l = CreaControllo<QLabel>(genitore, nome);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(140);
  return l;
}

QLabel* Titolo(QWidget* genitore, const char* testo) {
  return new QLabel(QString::fromUtf8(testo), genitore);
}

}  // namespace

// Any negative number lies below the positive ones, so the negative part decides whenever it has
// entries. The counts are tested rather than the values, because the minimum of a part without
// entries says nothing: with no negatives and positives from 3 to 9 the result is 3. With both
// parts empty it is 0.
double MinimoComplessivo(const TotaliColonna& t) {
  if (t.negativiConteggio > 0) return t.negativiMinimo;
  return t.positiviConteggio > 0 ? t.positiviMinimo : 0.0;
}

// The mirror case: the positive part decides if it has entries. A column with negatives only gives
// negativiMassimo, for instance -2, and not 0.
double MassimoComplessivo(const TotaliColonna& t) {
  if (t.positiviConteggio > 0) return t.positiviMassimo;
  return t.negativiConteggio > 0 ? t.negativiMassimo : 0.0;
}

// Creates the value labels first and then places them on the pages. The labels stay empty until
// Riempi is called, so the window should not be shown before that.
TFormArSomm::TFormArSomm(QWidget* genitore)
    : FinestraModale(genitore, "TFormArSomm", QStringLiteral("Calcolo ...")) {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  Label_Elementi = CampoValoreTotale(this, "Label_Elementi");
  // Kept as a member, unlike the other captions, because Riempi changes its text for text columns.
  Label_TitMinimo = CreaControllo<QLabel>(this, "Label_TitMinimo", QStringLiteral("Minimo"));
  Label_Minimo = CampoValoreTotale(this, "Label_Minimo");
  Label_Massimo = CampoValoreTotale(this, "Label_Massimo");
  Label_Media = CampoValoreTotale(this, "Label_Media");
  Label_Somma = CampoValoreTotale(this, "Label_Somma");
  Label_Negativi = CampoValoreTotale(this, "Label_Negativi");
  Label_Positivi = CampoValoreTotale(this, "Label_Positivi");
  Label_PElementi = CampoValoreTotale(this, "Label_PElementi");
  Label_PMinimo = CampoValoreTotale(this, "Label_PMinimo");
  Label_PMassimo = CampoValoreTotale(this, "Label_PMassimo");
  Label_PMedia = CampoValoreTotale(this, "Label_PMedia");
  Label_PSomma = CampoValoreTotale(this, "Label_PSomma");
  Label_NElementi = CampoValoreTotale(this, "Label_NElementi");
  Label_NMinimo = CampoValoreTotale(this, "Label_NMinimo");
  Label_NMassimo = CampoValoreTotale(this, "Label_NMassimo");
  Label_NMedia = CampoValoreTotale(this, "Label_NMedia");
  Label_NSomma = CampoValoreTotale(this, "Label_NSomma");
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));

  // The totals page: the count and the longest text always, the rest for numbers only.
  auto* totali = new QGroupBox(QStringLiteral(" Risultati "), this);
  // These rows sit in a container of their own so that Riempi can hide them in one call, captions
  // included.
  totaliNumerici_ =
      Contenitore(platform::LayoutModulo({{Titolo(this, "Massimo"), Label_Massimo},
                                          {Titolo(this, "Media"), Label_Media},
                                          {Titolo(this, "Somma"), Label_Somma},
                                          {Titolo(this, "Negativi"), Label_Negativi},
                                          {Titolo(this, "Positivi"), Label_Positivi}}));
  totali->setLayout(platform::LayoutColonna(
      {platform::LayoutModulo(
           {{Titolo(this, "N. elementi"), Label_Elementi}, {Label_TitMinimo, Label_Minimo}}),
       totaliNumerici_, platform::Elastico{}}));
  // Builds the positive and the negative page alike; only the title and the five value labels
  // differ.
  const auto pagina = [this](const char* titolo, QLabel* n, QLabel* min, QLabel* max, QLabel* media,
                             QLabel* somma) {
    auto* g = new QGroupBox(QString::fromUtf8(titolo), this);
    g->setLayout(platform::LayoutModulo({{Titolo(this, "N. elementi"), n},
                                         {Titolo(this, "Minimo"), min},
                                         {Titolo(this, "Massimo"), max},
                                         {Titolo(this, "Media"), media},
                                         {Titolo(this, "Somma"), somma}}));
    return g;
  };
  // The order matters: Riempi shows and hides the pages at positions 1 and 2 by number, and
  // returns to position 0.
  PageControl1->addTab(totali, QStringLiteral("Totali"));
  PageControl1->addTab(pagina(" Risultati Positivi ", Label_PElementi, Label_PMinimo,
                              Label_PMassimo, Label_PMedia, Label_PSomma),
                       QStringLiteral("Positivi"));
  PageControl1->addTab(pagina(" Risultati Negativi ", Label_NElementi, Label_NMinimo,
                              Label_NMassimo, Label_NMedia, Label_NSomma),
                       QStringLiteral("Negativi"));
  auto* pannello = Contenitore(platform::RigaPulsanti({BitBtn1}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {PageControl1, pannello});
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

// Counts and lengths are written with format code 1, amounts with the column's own code. It sets
// the visibility both ways, so the same window could be filled again with a column of the other
// kind.
void TFormArSomm::Riempi(int codice, bool numerico, const TotaliColonna& t) {
  Label_Elementi->setText(Cifra(1, t.righe));
  PageControl1->setTabVisible(1, numerico);
  PageControl1->setTabVisible(2, numerico);
  totaliNumerici_->setVisible(numerico);
  if (!numerico) {
    Label_TitMinimo->setText(QStringLiteral("Lung. max"));
    // For a text column positiviMinimo carries the greatest length, as the caption set above says.
    // The labels not written in this branch are all on hidden rows or pages.
    Label_Minimo->setText(Cifra(1, t.positiviMinimo));
  } else {
    Label_TitMinimo->setText(QStringLiteral("Minimo"));
    // The negative sum carries its sign, so adding the two gives the net total: 30 and -10 make
    // 20.
    const double somma = t.positiviSomma + t.negativiSomma;
    Label_Minimo->setText(Cifra(codice, MinimoComplessivo(t)));
    Label_Massimo->setText(Cifra(codice, MassimoComplessivo(t)));
    // The overall mean divides by all the rows counted, while the two other pages divide by their
    // own counts: a net sum of 20 over 4 rows shows 5.
    Label_Media->setText(Cifra(codice, DividiReale(somma, t.righe)));
    Label_Somma->setText(Cifra(codice, somma));
    Label_Positivi->setText(Cifra(codice, t.positiviSomma));
    Label_Negativi->setText(Cifra(codice, t.negativiSomma));
    Label_PElementi->setText(Cifra(1, t.positiviConteggio));
    Label_PMinimo->setText(Cifra(codice, t.positiviMinimo));
    Label_PMassimo->setText(Cifra(codice, t.positiviMassimo));
    Label_PMedia->setText(Cifra(codice, DividiReale(t.positiviSomma, t.positiviConteggio)));
    Label_PSomma->setText(Cifra(codice, t.positiviSomma));
    Label_NElementi->setText(Cifra(1, t.negativiConteggio));
    Label_NMinimo->setText(Cifra(codice, t.negativiMinimo));
    Label_NMassimo->setText(Cifra(codice, t.negativiMassimo));
    Label_NMedia->setText(Cifra(codice, DividiReale(t.negativiSomma, t.negativiConteggio)));
    Label_NSomma->setText(Cifra(codice, t.negativiSomma));
  }
  // Opens on the totals, the one page that is present for both kinds of column.
  PageControl1->setCurrentIndex(0);
}

void MostraTotaliColonna(const QString& titolo, int codiceFormato, bool numerico,
                         const TotaliColonna& totali) {
  TFormArSomm finestra;
  QString caption;
  PrefissoCaption(titolo, caption);
  finestra.setWindowTitle(caption);
  finestra.Riempi(codiceFormato, numerico, totali);
  // The window lives on the stack and the call returns once it is closed; the outcome is ignored
  // because there is nothing to confirm.
  platform::MostraModale(finestra);
}

}  // namespace qo
