#pragma once

// Services of the retail sale window that act on the whole sale: printing it as a text listing
// or on a print module (preview, PDF), the lire/euro conversion, a wanted total spread over the
// rows, the rows handed to a production run, the stored options applied at opening and stored
// at closing (their record moved by the window, sale_window_options.cpp, to and from its
// controls), the state of the update commands, the active page, and the small handlers of the
// page "Stampa", the list prices and the article categories.

#include "retail/sale/sale_state.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

class FinestraVendita;

// The page "Stampa" (TabSheet_Stampa) and the " Analisi Vendite " controls; called once by the
// window's constructor.
void CreaPaginaStampaVendita(FinestraVendita& f);

// "Stampa": on a module (print dialog first) with "St. su modulo", else the text listing.
void StampaVendita(FinestraVendita& f);
void StampaVenditaTesto(FinestraVendita& f);
// Print of the sale through the chosen module; without either flag the print dialog first.
bool StampaVenditaModulo(FinestraVendita& f, bool senzaDialogo, bool inPdf);
QString NomeModuloVendita(const FinestraVendita& f);
void AnteprimaVenditaModulo(FinestraVendita& f);
void PdfVendita(FinestraVendita& f);
void MostraSceltaModulo(FinestraVendita& f);
void ConvertiLireEuro(FinestraVendita& f, bool aEuro);
// "Assegna il totale uguale a ...".
void AssegnaTotale(FinestraVendita& f);
// The wanted total spread over the rows as the choices of the total window say (casuale(n)
// draws a row 1..n); the difference left.
double AssegnaTotaleVendita(FinestraVendita& f, double obiettivo, bool soloRiga, bool prezzo,
                            bool scontoPiu, const std::function<int(int)>& casuale);
// A row takes part in a wanted total: its quantity is not blank and its discount is blank or
// below 100.
bool RigaAssegnabileVendita(FinestraVendita& f, int riga);
// The lines of the production work file: 22 per used row (code, description, quantity, unit,
// number "/" year, the 12 additional columns, the 4 categories, empty lines).
QStringList RigheFileProduzioneVendita(FinestraVendita& f);
// "Produzione Manuale" (false) and "Produzione Automatica" (true).
void LanciaProduzioneVendita(FinestraVendita& f, bool automatico);
// The stored options into the window at its opening, and the window's options stored at its
// closing.
void ApplicaParametriVendita(FinestraVendita& f);
void SalvaParametriVendita(FinestraVendita& f);
// The stored options of the mode (vendita: sale, else unloading). "I conti di Prima Nota
// Contabile" only in sale mode while its box is shown (contiVisibili); with a code to carry into
// a new article and no field chosen for it, article and supplier code are chosen.
OpzioniVendita OpzioniVenditaSalvate(bool vendita, bool contiVisibili);
// The options stored: the settings of the mode loaded again, the options, the start page
// (pagina, unless the touch screen setting decides it) and the sale date kept for "blocca data",
// the settings saved; then the unloading's fixed price and cost while their group is shown.
void SalvaOpzioniVendita(const OpzioniVendita& opzioni, bool vendita, bool contiVisibili,
                         bool prezzoCostoVisibile, int pagina, const QDate& data);
// The print module chosen, with the extension "Pdp".
QString NomeModuloScelto(const OpzioniVendita& opzioni);
void AggiornaComandiVendita(FinestraVendita& f);
// Icons and hints of the update commands ("Aggiorna", "Agg.Esci") for the mode, the off-line
// mode and the sale history.
struct TestiComandiAggiornamento {
  int iconaContinua = 9;
  int iconaEsci = 11;
  QString suggerimentoContinua;
  QString suggerimentoEsci;
};
TestiComandiAggiornamento TestiAggiornamentoVendita(int modoVendita, int modoOffLine, bool storico);
// 1 "Totali" (and any other page), 2 "Info", 3 "Dati ", 4 "Stampa", 5 "Prima Nota",
// 6 "Touch-screen", 7 "Tastierino", 8 "Parametri", 9 "Tastiera".
int PaginaAttivaVendita(const FinestraVendita& f);
bool PaginaTouchAttiva(const FinestraVendita& f);

// Small handlers.
// The price of list 1..5 (Label21..Label25 double-clicked) of the article the panels show into
// the current row; nothing for a list with no price of its own.
void UsaPrezzoListinoVendita(FinestraVendita& f, int listino);
// ComboBox1..ComboBox4 changed (indice 0..3: article categories of kinds 6, 3, 4, 5).
void CategoriaArticoloVendita(FinestraVendita& f, int indice);
// The category labels set again when the category tables changed.
void AggiornaEtichetteCategorieVendita(FinestraVendita& f);
// "Catalogo Foto".
void CatalogoFotoVendita(FinestraVendita& f);
// The photo frame by CheckBox_Foto.
void MostraFotoVendita(FinestraVendita& f);
// "Distinta Base" of the current row's article.
void DistintaBaseVendita(FinestraVendita& f);

}  // namespace qo
