#pragma once

// An article's fields as the warehouse windows show them, the article a search left chosen,
// and the labels of the "Info" page that the bill-of-materials editor and the production
// window share.

#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"

#include <QLabel>
#include <QString>

namespace qo {

// A field of an article of the articles registry as text; empty without an article or registry.
inline QString TestoCampoArticolo(const ELEM* articolo, int campo) {
  if (articolo == nullptr || ArchivioArticoli == nullptr) return QString();
  return LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, campo);
}

// The article a search of the articles registry left chosen (a code read, a code or a
// description looked up): the registry's current element, else the first one marked; null
// without one.
inline ELEM* ArticoloScelto() {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return nullptr;
  if (a->PElemtr != nullptr) return a->PElemtr;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
    if (e->ValidoSel) return e;
  return nullptr;
}

// The labels of the "Info" page of an article: its five prices (Label1-Label5), its four costs
// and the cost of field 52 (Label11-Label14, Label18), its three dates (Label21-Label23), and
// the labels each window fills in its own way (Label6, Label15, Label26).
struct EtichetteInfoArticolo {
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label11;
  QLabel* Label12;
  QLabel* Label13;
  QLabel* Label14;
  QLabel* Label15;
  QLabel* Label18;
  QLabel* Label21;
  QLabel* Label22;
  QLabel* Label23;
  QLabel* Label26;

  void CreaEtichetteInfo(QWidget* pagina) {
    QLabel** etichette[] = {&Label1,  &Label2,  &Label3,  &Label4,  &Label5,  &Label6,
                            &Label11, &Label12, &Label13, &Label14, &Label15, &Label18,
                            &Label21, &Label22, &Label23, &Label26};
    const char* nomi[] = {"Label1",  "Label2",  "Label3",  "Label4",  "Label5",  "Label6",
                          "Label11", "Label12", "Label13", "Label14", "Label15", "Label18",
                          "Label21", "Label22", "Label23", "Label26"};
    for (int i = 0; i < 16; ++i) *etichette[i] = platform::CreaControllo<QLabel>(pagina, nomi[i]);
  }

  // The prices (fields 6-10), the costs (28-31 and 52) and the dates (24-26, their first ten
  // characters) of the article; empty without one.
  void MostraInfoArticolo(const ELEM* articolo) {
    QLabel* prezzi[] = {Label1, Label2, Label3, Label4, Label5};
    for (int i = 0; i < 5; ++i) prezzi[i]->setText(TestoCampoArticolo(articolo, 6 + i));
    QLabel* costi[] = {Label11, Label12, Label13, Label14};
    for (int i = 0; i < 4; ++i) costi[i]->setText(TestoCampoArticolo(articolo, 28 + i));
    Label18->setText(TestoCampoArticolo(articolo, 52));
    QLabel* date[] = {Label21, Label22, Label23};
    for (int i = 0; i < 3; ++i) date[i]->setText(TestoCampoArticolo(articolo, 24 + i).left(10));
  }
};

}  // namespace qo
