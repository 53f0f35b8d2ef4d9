// SPDX-License-Identifier: MIT
// The save record through .NET's BinaryFormatter (Mono's), the reference for the
// game's MS-NRBF reader and writer: one record of CargarYGuardar.DatosAGuardar.
//   write FILE APODO   serializes the known test profile; APODO is corto, ninguno or largo
//   read FILE          deserializes FILE and prints every field as Name=value
// The nickname prints as NombrePlayer="text", or NombrePlayer=null when there is none.
// Built as the library CincoCarriles 1.0.0.0, the name the game writes.
using System;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class CargarYGuardar
{
    [Serializable]
    public class DatosAGuardar
    {
        public int Monedas;
        public bool AnunciosEliminadosComprado;
        public int CalidadGrafica;
        public bool NickNameYaEstablecido;
        public int NivelPlayer;
        public int ExperienciaPlayer;
        public string NombrePlayer;
        public int ValorAuto;
        public bool Auto0Desbloqueado;
        public bool Auto1Desbloqueado;
        public bool Auto2Desbloqueado;
        public bool Auto3Desbloqueado;
        public bool Auto4Desbloqueado;
        public bool Auto5Desbloqueado;
        public bool Auto6Desbloqueado;
        public bool Auto7Desbloqueado;
        public bool Auto8Desbloqueado;
        public bool Auto9Desbloqueado;
        public bool Auto10Desbloqueado;
        public bool Auto11Desbloqueado;
        public bool Auto12Desbloqueado;
        public bool Auto13Desbloqueado;
        public bool Auto14Desbloqueado;
        public bool Auto15Desbloqueado;
        public bool Auto16Desbloqueado;
        public bool Auto17Desbloqueado;
        public bool Auto18Desbloqueado;
    }
}

// Finds the class by its name alone, whatever library the file names: the
// game's reader takes any library name too.
sealed class CualquierBiblioteca : SerializationBinder
{
    public override Type BindToType(string biblioteca, string clase)
    {
        return typeof(Perfil).Assembly.GetType(clase) ?? Type.GetType(clase + ", mscorlib", true);
    }
}

public static class Perfil
{
    // 100 000 characters of one, two, three and four bytes in UTF-8, as ApodoLargo() in C++.
    static string ApodoLargo()
    {
        string[] letras = { "a", "\u00F1", "\u20AC", "\U0001F3CE" };
        var apodo = new StringBuilder();
        for (int i = 0; i < 100000; i++) apodo.Append(letras[i % 4]);
        return apodo.ToString();
    }

    // The same known profile as tests/CargarYGuardar/PerfilConocido.h.
    static CargarYGuardar.DatosAGuardar PerfilConocido(string apodo)
    {
        var d = new CargarYGuardar.DatosAGuardar();
        d.Monedas = 1234567;
        d.AnunciosEliminadosComprado = true;
        d.CalidadGrafica = 2;
        d.NickNameYaEstablecido = apodo != "ninguno";
        d.NivelPlayer = 17;
        d.ExperienciaPlayer = -42;
        d.NombrePlayer = apodo == "corto" ? "\u00D1and\u00FA P\u00E9rez \u20AC \U0001F3CE"
                       : apodo == "largo" ? ApodoLargo() : null;
        d.ValorAuto = 65536;
        for (int i = 0; i <= 18; i++)
        {
            typeof(CargarYGuardar.DatosAGuardar).GetField("Auto" + i + "Desbloqueado")
                .SetValue(d, i % 3 == 0 || i == 18);
        }
        return d;
    }

    static string Texto(object valor)
    {
        if (valor == null) return "null";
        if (valor is bool) return (bool)valor ? "true" : "false";
        if (valor is string) return "\"" + (string)valor + "\"";
        return valor.ToString();
    }

    static int Main(string[] args)
    {
        string[] apodos = { "corto", "ninguno", "largo" };
        if (args.Length == 3 && args[0] == "write" && Array.IndexOf(apodos, args[2]) >= 0)
        {
            using (var archivo = File.Create(args[1]))
                new BinaryFormatter().Serialize(archivo, PerfilConocido(args[2]));
            return 0;
        }
        if (args.Length == 2 && args[0] == "read")
        {
            object leido;
            using (var archivo = File.OpenRead(args[1]))
                leido = new BinaryFormatter { Binder = new CualquierBiblioteca() }.Deserialize(archivo);
            var datos = (CargarYGuardar.DatosAGuardar)leido;
            var salida = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
            salida.NewLine = "\n";
            foreach (var campo in typeof(CargarYGuardar.DatosAGuardar).GetFields())
                salida.WriteLine(campo.Name + "=" + Texto(campo.GetValue(datos)));
            salida.Flush();
            return 0;
        }
        Console.Error.WriteLine("usage: CincoCarriles.exe write FILE corto|ninguno|largo | read FILE");
        return 2;
    }
}
