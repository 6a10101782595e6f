<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="nl">
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../ui/aboutdialog.cpp" line="+65"/>
        <source>Feedsmith is een programma van Chronvale.</source>
        <translation>Feedsmith est un programme de Chronvale.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>About Feedsmith</source>
        <translation>À propos de Feedsmith</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Feedsmith versie:</source>
        <translation>Version de Feedsmith :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sluiten</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>CreateXML</name>
    <message>
        <location filename="../documents/createxml.cpp" line="+119"/>
        <source>XML aanmaken</source>
        <translation>Création du XML</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Er is geen folder opgegeven voor het aanmaken van XML</source>
        <translation>Aucun dossier n&apos;a été indiqué pour la création du XML</translation>
    </message>
    <message>
        <location filename="../documents/createxml_events.cpp" line="+33"/>
        <source>created xml for</source>
        <translation>xml créé pour</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>created json for</source>
        <translation>json créé pour</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+4"/>
        <source>created xml</source>
        <translation>xml créé</translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+4"/>
        <source>created json</source>
        <translation>json créé</translation>
    </message>
    <message>
        <location filename="../documents/createxml_menu.cpp" line="+122"/>
        <location line="+2"/>
        <location filename="../documents/createxml_teampoints.cpp" line="+48"/>
        <location line="+2"/>
        <location filename="../documents/createxml_whatishappening.cpp" line="+38"/>
        <location line="+2"/>
        <source>created</source>
        <translation>créé</translation>
    </message>
    <message>
        <location filename="../documents/sections/participations.cpp" line="+13"/>
        <location line="+2"/>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <location line="-1"/>
        <location line="+2"/>
        <source>q</source>
        <translation>q</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>qR</source>
        <translation>qR</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>qJ</source>
        <translation>qJ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>qD</source>
        <translation>qD</translation>
    </message>
</context>
<context>
    <name>FTP</name>
    <message>
        <location filename="../ftp/ftp.cpp" line="+148"/>
        <source>Upload finished: %1</source>
        <translation>Envoi terminé : %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Upload failed: %1</source>
        <translation>Échec de l&apos;envoi : %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connect to host finished: %1</source>
        <translation>Connexion au serveur terminée : %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Connect to host failed: %1</source>
        <translation>Échec de la connexion au serveur : %1</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Uploaded OK</source>
        <translation>Envoi réussi</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../ui/mainwindow.cpp" line="+135"/>
        <location line="+463"/>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <location line="-461"/>
        <location line="+462"/>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <location line="-353"/>
        <source>Er is geen directory opgegeven.
</source>
        <translation>Aucun répertoire n&apos;a été indiqué.
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Er is geen gebruikersnaam opgegeven.
</source>
        <translation>Aucun nom d&apos;utilisateur n&apos;a été indiqué.
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Er is geen wachtwoord opgegeven.
</source>
        <translation>Aucun mot de passe n&apos;a été indiqué.
</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Niet ingevuld</source>
        <translation>Informations manquantes</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../ui/mainwindowui.cpp" line="+176"/>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <location line="+57"/>
        <location filename="../ui/mainwindowui.cpp" line="+1"/>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Documenten aanmaken</source>
        <translation>Création des documents</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Onderdelen geschreven: %1 van %2</source>
        <translation>Épreuves écrites : %1 sur %2</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Open folder</source>
        <translation>Ouvrir un dossier</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../ui/mainwindowui.cpp" line="-3"/>
        <source>Verberg details</source>
        <translation>Masquer les détails</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../ui/mainwindowui.cpp" line="+1"/>
        <source>Toon details</source>
        <translation>Afficher les détails</translation>
    </message>
    <message>
        <location line="+88"/>
        <location filename="../ui/mainwindowui.cpp" line="+4"/>
        <source>Afsluiten</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ben je zeker dat je Feedsmith wilt afsluiten?</source>
        <translation>Voulez-vous vraiment quitter Feedsmith ?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Naar map:</source>
        <translation>Vers le dossier :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 1) Kies een directory voor het aanmaken van bestanden.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Étape 1) Choisissez un répertoire où créer les fichiers.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 2) Geef een server op om de files naar te uploaden&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Étape 2) Indiquez un serveur vers lequel envoyer les fichiers&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Adres:</source>
        <translation>Adresse :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Netwerkmap:</source>
        <translation>Dossier distant :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gebruikersnaam:</source>
        <translation>Nom d&apos;utilisateur :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wachtwoord:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alleen XML/JSON/fotofinish:</source>
        <translation>Uniquement XML/JSON/photo-finish :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>upload enkel XML&apos;s en JSON&apos;s uit de root folder en alles in de folder met fotofinish afbeeldingen</source>
        <translation>n&apos;envoyer que les fichiers XML et JSON du dossier racine et tout le contenu du dossier des images photo-finish</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 3) Geef aan welke wedstrijd u wilt aanmaken.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Étape 3) Indiquez la compétition pour laquelle créer les fichiers.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Server:</source>
        <translation>Serveur :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Competitie:</source>
        <translation>Compétition :</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Minimaliseren</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Taal</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Er is geen server gekozen.
</source>
        <translation>Aucun serveur n&apos;a été choisi.
</translation>
    </message>
    <message>
        <source>Er is geen competitie gekozen.
</source>
        <translation>Aucune compétition n&apos;a été choisie.
</translation>
    </message>
    <message>
        <source>Publiceren gestart.</source>
        <translation>Publication démarrée.</translation>
    </message>
    <message>
        <source>Publiceren gestopt.</source>
        <translation>Publication arrêtée.</translation>
    </message>
    <message>
        <source>De competities van %1 konden niet gelezen worden: %2</source>
        <translation>Les compétitions de %1 n&apos;ont pas pu être lues : %2</translation>
    </message>
    <message>
        <source>Database gelezen: %1</source>
        <translation>Base de données lue : %1</translation>
    </message>
    <message>
        <source>Laatste upload: %1</source>
        <translation>Dernier envoi : %1</translation>
    </message>
    <message>
        <source>Wachtende bestanden: %1</source>
        <translation>Fichiers en attente : %1</translation>
    </message>
</context>
<context>
    <name>NetworkAccess</name>
    <message>
        <location filename="../ftp/networkaccess.cpp" line="+509"/>
        <source>Download complete</source>
        <translation>Téléchargement terminé</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../app/databasesession.cpp" line="+19"/>
        <source>Connectie met de database verloren ...
Nieuwe poging in %1 seconden.</source>
        <translation>Connexion à la base de données perdue ...
Nouvelle tentative dans %1 secondes.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Sluit het programma</source>
        <translation>Fermer le programme</translation>
    </message>
    <message>
        <location filename="../documents/sections/formatting.cpp" line="+37"/>
        <source>DIS</source>
        <translation>DIS</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+54"/>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <location line="-50"/>
        <location line="+52"/>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>no reaction time</source>
        <translation>pas de temps de réaction</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RUP</source>
        <translation>RUP</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>DQ</source>
        <translation>DQ</translation>
    </message>
</context>
</TS>
