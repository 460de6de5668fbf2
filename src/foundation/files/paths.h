#pragma once

// Where every unit finds its files: the archives and exchange folders, the help folders,
// the settings files of the current company and user, the work files of the charts, the
// one-line files through which stations and windows pass a value, and the start-up check
// of the data folders. Routines with an out parameter also come in a form that returns it.
//
// Folder settings stored by a Windows installation ("C:\Dati\Archivi", ".\Archivi") are
// read through ConvertiPercorsoWindows: backslashes become "/". A folder that still cannot
// be found (a drive letter) is reported by the folder checks, which name it.

#include <QDateTime>
#include <QString>

namespace qo {

// Stored file names.
inline const QString FilePassTelFil = QStringLiteral("_PassTelFil.dat");
inline const QString FileDGrafico = QStringLiteral("DGrafico.Tmp");
inline const QString FileStGraf = QStringLiteral("StGraf.tmp");
inline const QString FileFormatoFatturaSemplificata =
    QStringLiteral("Formato_FatturaSemplificata.pdf");

// A folder text as stored by Windows made usable here: trimmed, "\" turned into "/".
QString ConvertiPercorsoWindows(const QString& percorso);

void CartellaArchivi(QString& cartella);
QString CartellaArchivi();
void CartellaArchiviDati(QString& cartella);
QString CartellaArchiviDati();
void PercorsoArchivi(const QString& nome, QString& percorso);
QString PercorsoArchivi(const QString& nome);
void CartellaScambio(QString& cartella);
QString CartellaScambio();
void PercorsoScambio(const QString& nome, QString& percorso);
QString PercorsoScambio(const QString& nome);
void CartellaCopiaDocumenti(QString& cartella);
QString CartellaCopiaDocumenti();
void CartellaUscitaDocumenti(QString& cartella);
QString CartellaUscitaDocumenti();
void CartellaEsportazioneDocumenti(QString& cartella);
QString CartellaEsportazioneDocumenti();
void CartellaModuli(QString& cartella);
QString CartellaModuli();

void PercorsoHelp(const QString& nome, QString& percorso);
QString PercorsoHelp(const QString& nome);
void PercorsoHelpP(const QString& nome, QString& percorso);
QString PercorsoHelpP(const QString& nome);
void NomeFileNumerato(const QString& nome, int numero, QString& risultato);
QString NomeFileNumerato(const QString& nome, int numero);
void PercorsoHelpRtf(const QString& nome, int numero, QString& percorso);
QString PercorsoHelpRtf(const QString& nome, int numero);
void PercorsoMemoCercaSys(int tipo, QString& percorso);
QString PercorsoMemoCercaSys(int tipo);

void PercorsoDGrafico(QString& percorso);
QString PercorsoDGrafico();
void PercorsoStGraf(QString& percorso);
QString PercorsoStGraf();
void PercorsoNoteStGraf(QChar lettera, QString& percorso);
QString PercorsoNoteStGraf(QChar lettera);
void PercorsoPassTelFil(QString& percorso);
QString PercorsoPassTelFil();

void IndiceVersioneFETesto(QString& testo);
QString IndiceVersioneFETesto();
void NomePdfFormatoFattura(bool semplificata, QString& nome);
QString NomePdfFormatoFattura(bool semplificata);

void SuffissoAzienda(bool conSuffisso, QString& testo);
QString SuffissoAzienda(bool conSuffisso);
void SuffissoAziendaSys(QString& testo);
QString SuffissoAziendaSys();
void SuffissoAziendaDati(QString& testo);
QString SuffissoAziendaDati();
void EstensioneConPunto(const QString& estensione, QString& risultato);
QString EstensioneConPunto(const QString& estensione);
void PercorsoFileSysAzienda(const QString& nome, const QString& estensione, QString& percorso);
QString PercorsoFileSysAzienda(const QString& nome, const QString& estensione);
void PercorsoFileSistema(const QString& nome, const QString& estensione, QString& percorso);
QString PercorsoFileSistema(const QString& nome, const QString& estensione);
void PercorsoFileUtenteAzienda(const QString& nome, const QString& estensione, QString& percorso);
QString PercorsoFileUtenteAzienda(const QString& nome, const QString& estensione);
void PercorsoFileAzienda(const QString& nome, const QString& estensione, QString& percorso);
QString PercorsoFileAzienda(const QString& nome, const QString& estensione);

bool UtenteConCartella();
void CartellaUtente(QString& cartella);
QString CartellaUtente();
void CartellaSysUtente(QString& cartella);
QString CartellaSysUtente();
void CartellaDatiUtente(QString& cartella);
QString CartellaDatiUtente();
void PercorsoSysUtente(const QString& nome, QString& percorso);
QString PercorsoSysUtente(const QString& nome);
void SuffissoPostazione(QString& testo);
QString SuffissoPostazione();
void EtichettaAzienda(QString& testo);
QString EtichettaAzienda();
void PercorsoRelativoBackup(const QString& nome, QString& percorso);
QString PercorsoRelativoBackup(const QString& nome);

bool CreaCartellaSeManca(const QString& cartella);
bool ControllaCartella(const QString& cartella, const QString& descrizione);
bool ControllaCartellaFE();
bool ControllaCartelleDati();

void AggiungiBarra(const QString& cartella, QString& risultato);
QString AggiungiBarra(const QString& cartella);
void CartellaNormalizzata(const QString& cartella, QString& risultato);
QString CartellaNormalizzata(const QString& cartella);
void NomeFileVisualizza(const QString& percorsoFile, const QString& tipo, QString& percorso);
QString NomeFileVisualizza(const QString& percorsoFile, const QString& tipo);

// Size and time stamp of the first file matching a name or a mask ("*", "?" in the name
// part); 0 (or an invalid time) when none matches.
qint64 DimensioneFile(const QString& nomeOMaschera);
QDateTime DataFile(const QString& nomeOMaschera);
QDateTime DataOraFile(const QString& nomeOMaschera);
void DataFileTesto(const QString& nome, QString& testo);
QString DataFileTesto(const QString& nome);
void PrimoFileTrovato(const QString& maschera, QString& nome);
QString PrimoFileTrovato(const QString& maschera);
void PrimoFileOppure(const QString& maschera, const QString& predefinito, QString& nome);
QString PrimoFileOppure(const QString& maschera, const QString& predefinito);

// One-line value files.
bool LoadDaAppuntiGlob(QString& testo, const QString& percorso);
void SaveInAppuntiGlob(const QString& testo, const QString& percorso);
bool LeggiAppuntiScambio(QString& testo, const QString& nome);
void TestoAppuntiScambio(const QString& nome, QString& testo);
QString TestoAppuntiScambio(const QString& nome);
void ScriviAppuntiScambio(const QString& testo, const QString& nome);

}  // namespace qo
